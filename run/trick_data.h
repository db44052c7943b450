// One trick's tuning: its name on screen, its points, its boost time and the swipe that performs it.
// Shared and read-only; controllers, the combo and mission goals refer to the same asset.
#pragma once

#include <string>

#include "common/swipe_direction.h"
#include "run/trick_type.h"

struct TrickData {
  int id = 0;
  std::string trickName;
  TrickType trickType = TrickType::Selfie;
  // Seconds the trick lasts; also the speed of its animation.
  float time = 1;
  // Seconds of speed boost this trick adds to its combo.
  float boostDuration = 0;
  int score = 0;
  SwipeDirection inputMapping = SwipeDirection::None;
};
