// A stable pseudo-random value from an integer, so generated pictures look the same every frame.
#pragma once

#include <cstdint>

namespace frontend {

// In [0, 1).
inline float Hash(int n) {
  uint32_t x = static_cast<uint32_t>(n) * 2654435761u;
  x ^= x >> 15;
  x *= 2246822519u;
  x ^= x >> 13;
  return static_cast<float>(x & 0xFFFFFF) / static_cast<float>(0x1000000);
}

}  // namespace frontend
