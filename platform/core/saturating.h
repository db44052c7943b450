// Counter arithmetic that stops at the ends of the int range instead of wrapping round, so a balance
// or a score never drops because it grew too large.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace saturating {

inline int Clamp(std::int64_t value) {
  return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// `value` with its fraction dropped, stopped at the ends of the int range; NaN reads as 0.
inline int Truncate(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp(std::trunc(value), static_cast<double>(std::numeric_limits<int>::min()),
                                     static_cast<double>(std::numeric_limits<int>::max())));
}

// value + amount × times, worked out in 64 bits (no int product or sum can overflow them) and clamped.
inline int Add(int value, int amount, int times = 1) {
  return Clamp(static_cast<std::int64_t>(value) + static_cast<std::int64_t>(amount) * times);
}

}  // namespace saturating
