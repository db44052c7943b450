// The process's one seeded random generator; the same seed gives the same run.
#pragma once

#include <cstdint>
#include <random>

#include "platform/core/random_draws.h"

class Random {
 public:
  explicit Random(uint64_t seed = 1) : engine(seed), seedValue(seed) {}
  void Seed(uint64_t seed) {
    engine.seed(seed);
    seedValue = seed;
  }
  uint64_t seed() const { return seedValue; }

  // Whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return static_cast<int>(random_draws::Whole(engine, minInclusive, maxExclusive - 1));
  }
  // Real number in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return random_draws::Real(engine, minInclusive, maxInclusive);
  }
  float Value() { return Range(0.0f, 1.0f); }
  std::mt19937_64& generator() { return engine; }

 private:
  std::mt19937_64 engine;
  uint64_t seedValue;
};
