// Mystery-box rewards: what a reward is (its world variable, icon and message), a table entry with
// its amount and weight, and the table a reward is drawn from by weight.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace BraceUI {

class MysteryBoxReward {
 public:
  virtual ~MysteryBoxReward() = default;

  // For a currency reward, the world variable it adds to.
  std::string id;
  std::string icon;
  std::string message;

  virtual void Claim(int amount) const;
  virtual std::string GetMessage(int amount) const;
};

// Adds the amount to the world variable `id`; the message is a format whose one "{}" is the amount.
class InGameCurrencyReward : public MysteryBoxReward {
 public:
  void Claim(int amount) const override;
  std::string GetMessage(int amount) const override;
};

struct MysteryBoxRewardEntryData {
  std::shared_ptr<const MysteryBoxReward> rewardConfig;
  int amount = 0;
  int weight = 0;

  std::string Message() const { return rewardConfig ? rewardConfig->GetMessage(amount) : std::string(); }
  std::string Icon() const { return rewardConfig ? rewardConfig->icon : std::string(); }
  void Claim() const {
    if (rewardConfig) rewardConfig->Claim(amount);
  }
};

class MysteryBoxRewardConfig {
 public:
  std::vector<MysteryBoxRewardEntryData> rewards;

  // One entry drawn by weight from the engine's generator. The table is never empty (content checks it).
  MysteryBoxRewardEntryData GetReward() const;
};

}  // namespace BraceUI
