// Draws from a 64-bit generator by fixed formulas, so that a seed gives the same numbers with every
// standard library (their distributions are free to differ, and do between the desktop's and the
// browser's). The formulas are those of GCC's library, so desktop runs stay as they were.
#pragma once

#include <cmath>
#include <cstdint>

namespace random_draws {

// Whole number in [0, range) for range > 0: Lemire's multiply-and-shift, redrawing the biased few.
template <class Generator>
uint64_t Below(Generator& g, uint64_t range) {
  static_assert(Generator::min() == 0 && Generator::max() == UINT64_MAX, "a 64-bit generator");
  __extension__ typedef unsigned __int128 Wide;
  Wide product = Wide(g()) * Wide(range);
  uint64_t low = static_cast<uint64_t>(product);
  if (low < range) {
    uint64_t threshold = (0 - range) % range;
    while (low < threshold) {
      product = Wide(g()) * Wide(range);
      low = static_cast<uint64_t>(product);
    }
  }
  return static_cast<uint64_t>(product >> 64);
}

// Whole number in [low, high], low <= high.
template <class Generator>
int64_t Whole(Generator& g, int64_t low, int64_t high) {
  uint64_t span = static_cast<uint64_t>(high) - static_cast<uint64_t>(low);
  uint64_t step = span == UINT64_MAX ? g() : Below(g, span + 1);
  return static_cast<int64_t>(static_cast<uint64_t>(low) + step);
}

// Real number in [0, 1): one draw scaled by 2^-64, kept below 1.
template <class Generator>
float Unit(Generator& g) {
  constexpr float TWO_TO_64 = 18446744073709551616.0f;
  float r = static_cast<float>(g()) / TWO_TO_64;
  return r >= 1.0f ? std::nextafter(1.0f, 0.0f) : r;
}

// Real number in [low, high].
template <class Generator>
float Real(Generator& g, float low, float high) {
  return Unit(g) * (high - low) + low;
}

}  // namespace random_draws
