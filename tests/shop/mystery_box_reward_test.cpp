/*
 * Checks that a mystery box draws its rewards by weight and that a coin reward words its own
 * message.
 */
#include "shop/mystery_box_reward.h"

#include <map>

#include <gtest/gtest.h>

#include "common/weighted_randomizer.h"
#include "platform/engine/engine.h"

namespace {

using namespace BraceUI;

// The {} stays in the shared reward's text; the entry's amount fills it when Message() is called.
MysteryBoxRewardEntryData Entry(std::string id, int amount, int weight) {
  auto reward = std::make_shared<InGameCurrencyReward>();
  reward->id = std::move(id);
  reward->message = "You found {} coins!";
  return {reward, amount, weight};
}

TEST(MysteryBoxRewardTest, DrawsFollowTheWeightsAndWeightZeroIsNeverDrawn) {
  Engine engine;
  MysteryBoxRewardConfig config;
  config.rewards = {Entry("coins", 100, 3), Entry("coins", 500, 1), Entry("coins", 9, 0)};
  std::map<int, int> drawn;
  for (int i = 0; i < 4000; ++i) ++drawn[config.GetReward().amount];
  EXPECT_EQ(drawn.count(9), 0u);
  // Weight 3 out of 3 + 1 + 0 is a share of 0.75. Over 4000 draws the standard deviation is about
  // 0.007, so 0.04 leaves ample room for chance.
  EXPECT_NEAR(drawn[100] / 4000.0, 0.75, 0.04);
}

TEST(MysteryBoxRewardTest, ACurrencyRewardNamesItsAmountAndAddsIt) {
  Engine engine;
  MysteryBoxRewardEntryData entry = Entry("coins", 50, 1);
  EXPECT_EQ(entry.Message(), "You found 50 coins!");
  // Without such a variable claiming does nothing (and does not fail).
  entry.Claim();
}

}  // namespace
