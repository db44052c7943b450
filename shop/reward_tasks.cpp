/*
 * Carries a mystery-box reward through the flows. The state action asks the generator for a reward
 * and finishes even without one; the condition hears the reward message, fills its parameters and
 * reports true; the task runs the stored claim, if there is one, and succeeds either way.
 */
#include "shop/reward_tasks.h"

#include "platform/core/game_object.h"
#include "platform/engine/engine.h"
#include "shop/mystery_box_reward_generator.h"

namespace BraceUI {

void GenerateInGameReward::OnEnter() {
  if (mysteryBoxRewardGenerator) {
    if (auto* generator = mysteryBoxRewardGenerator->GetComponent<MysteryBoxRewardGenerator>())
      generator->GenerateInGame();
  }
  Finish();
}

void CheckRewardEvent::OnEnable() {
  if (listening) return;
  listening = true;
  engine().messageBus().Listen(MysteryBoxRewardGenerator::MYSTERYBOX_REWARD, this, &CheckRewardEvent::OnReward);
}

void CheckRewardEvent::OnDisable() {
  if (!listening) return;
  listening = false;
  engine().messageBus().StopListening(MysteryBoxRewardGenerator::MYSTERYBOX_REWARD, this, &CheckRewardEvent::OnReward);
}

void CheckRewardEvent::OnReward(const Message& message) {
  const auto* entry = message.data.Get<MysteryBoxRewardEntryData>();
  if (!entry) return;
  icon.SetValue(entry->Icon());
  messageText.SetValue(entry->Message());
  // Copied because the entry belongs to the message, while the claim may run long after it.
  MysteryBoxRewardEntryData kept = *entry;
  claimAction.SetValue([kept] { kept.Claim(); });
  ReportTrue();
}

void ClaimRewardTask::OnExecute() {
  if (std::function<void()> claim = claimAction.value()) claim();
  EndAction(true);
}

}  // namespace BraceUI
