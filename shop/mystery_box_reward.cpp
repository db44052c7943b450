/*
 * Grants and describes mystery-box rewards and draws one from a weighted table. The base reward
 * grants nothing and returns its message unchanged; the currency reward adds to a world variable
 * and puts the amount into its message.
 */
#include "shop/mystery_box_reward.h"

#include <map>

#include "common/weighted_randomizer.h"
#include "platform/engine/engine.h"
#include "platform/storage/world_variable.h"
#include "platform/storage/world_variable_store.h"

namespace BraceUI {

void MysteryBoxReward::Claim(int) const {}

std::string MysteryBoxReward::GetMessage(int) const { return message; }

void InGameCurrencyReward::Claim(int amount) const {
  if (!Engine::HasCurrent()) return;
  // An id that matches no world variable grants nothing and reports nothing.
  if (WorldVariable* v = Engine::Current().worldVariables().Find(id)) v->SetDirect(v->Value() + amount);
}

std::string InGameCurrencyReward::GetMessage(int amount) const {
  std::string text = message;
  std::size_t at = text.find("{}");
  if (at != std::string::npos) text.replace(at, 2, std::to_string(amount));
  return text;
}

MysteryBoxRewardEntryData MysteryBoxRewardConfig::GetReward() const {
  if (rewards.empty()) return {};
  std::map<std::size_t, int> weights;
  // Weights are keyed by position, so equal entries stay separate. If the draw yields no value,
  // the first entry is used.
  for (std::size_t i = 0; i < rewards.size(); ++i) weights[i] = rewards[i].weight;
  return rewards[WeightedRandomizer<std::size_t>::From(weights).TakeOne().value_or(0)];
}

}  // namespace BraceUI
