// Draws a mystery-box reward from its table and announces it as "MYSTERYBOX_REWARD".
#pragma once

#include "platform/core/component.h"
#include "platform/core/message_bus.h"
#include "shop/mystery_box_reward.h"
#include "ui/singleton.h"

namespace BraceUI {

class MysteryBoxRewardGenerator : public Component {
 public:
  static constexpr const char* MYSTERYBOX_REWARD = "MYSTERYBOX_REWARD";

  MysteryBoxRewardConfig inGameconfig;

  void GenerateInGame() { Dispatch(inGameconfig.GetReward()); }
  void Dispatch(const MysteryBoxRewardEntryData& entry);
};

// Keeps the last announced reward for the reward screen; the claim button grants it (each claim again).
class PrizeManager : public Singleton<PrizeManager> {
 public:
  MysteryBoxRewardEntryData currentPrizeData;

  void OnEnable() override;
  void OnDisable() override;
  std::string GetPrizeIcon() const { return currentPrizeData.Icon(); }
  std::string GetPrizeMessage() const { return currentPrizeData.Message(); }
  void ClaimPrize() { currentPrizeData.Claim(); }

 private:
  void OnReceivedPrize(const Message& message);
};

}  // namespace BraceUI
