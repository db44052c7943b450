// The four swipe directions (and none), as the input and the tricks use them.
#pragma once

#include <cstdint>

enum class SwipeDirection : int32_t { Up = 0, Down = 1, Left = 2, Right = 3, None = 4 };

inline constexpr const char* SwipeDirectionName(SwipeDirection d) {
  switch (d) {
    case SwipeDirection::Up: return "Up";
    case SwipeDirection::Down: return "Down";
    case SwipeDirection::Left: return "Left";
    case SwipeDirection::Right: return "Right";
    case SwipeDirection::None: return "None";
  }
  return "None";
}
