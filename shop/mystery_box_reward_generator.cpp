/*
 * Passes a drawn reward over the message bus to the manager that keeps it until it is claimed.
 */
#include "shop/mystery_box_reward_generator.h"

#include "platform/core/log.h"
#include "platform/engine/engine.h"

namespace BraceUI {

void MysteryBoxRewardGenerator::Dispatch(const MysteryBoxRewardEntryData& entry) {
  // Sends a pointer, not a copy. GenerateInGame passes a temporary, so a listener that keeps the
  // reward must copy it.
  engine().messageBus().Publish(MYSTERYBOX_REWARD, this, MessageData::Pointer(&entry));
}

void PrizeManager::OnEnable() {
  engine().messageBus().Listen(MysteryBoxRewardGenerator::MYSTERYBOX_REWARD, this, &PrizeManager::OnReceivedPrize);
}

void PrizeManager::OnDisable() {
  engine().messageBus().StopListening(MysteryBoxRewardGenerator::MYSTERYBOX_REWARD, this,
                                      &PrizeManager::OnReceivedPrize);
}

void PrizeManager::OnReceivedPrize(const Message& message) {
  Log::Info("OnReceivedPrize");
  // A message without an entry leaves the previous prize in place.
  if (const auto* entry = message.data.Get<MysteryBoxRewardEntryData>()) currentPrizeData = *entry;
}

}  // namespace BraceUI
