// Picks one entry of a table by integer weights (mystery-box rewards, tips). Draws come from the
// engine's one seeded generator, so a run started with the same seed makes the same picks.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "platform/core/random.h"
#include "platform/core/random_draws.h"
#include "platform/engine/engine.h"

template <class T>
class WeightedRandomizer {
 public:
  // Negative weights count as 0.
  static WeightedRandomizer From(const std::map<T, int>& weights) { return WeightedRandomizer(weights); }

  // One entry, drawn with probability weight / total; nothing for an empty table. With every weight
  // 0 the entry last in the sorted order comes back.
  std::optional<T> TakeOne() const { return TakeOne(Engine::Current().random()); }
  std::optional<T> TakeOne(Random& random) const {
    if (sorted.empty()) return std::nullopt;
    int64_t r = total > 0 ? random_draws::Whole(random.generator(), 0, total - 1) : 0;
    return Pick(r);
  }

  // The entry that the draw `r` (in [0, total)) selects: walk the entries lightest first, taking the
  // one whose weight is above what is left of r.
  std::optional<T> Pick(int64_t r) const {
    if (sorted.empty()) return std::nullopt;
    for (const auto& [entry, weight] : sorted) {
      if (r < weight) return entry;
      r -= weight;
    }
    return sorted.back().first;
  }

  int64_t TotalWeight() const { return total; }
  const std::map<T, int>& weights() const { return _weights; }

 private:
  explicit WeightedRandomizer(const std::map<T, int>& weights) : _weights(weights) {
    for (auto& [entry, weight] : _weights) weight = std::max(weight, 0);
    sorted.assign(_weights.begin(), _weights.end());
    // Stable, so entries of equal weight keep the map's order and a seed always gives the same pick.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    for (const auto& [entry, weight] : sorted) total += weight;
  }

  std::map<T, int> _weights;
  std::vector<std::pair<T, int>> sorted;
  int64_t total = 0;
};
