// A trick's tuning and the small types that go with tricks: their kinds, the events of a swipe and of
// a trick starting and finishing, and what the combo list shows.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/swipe_direction.h"
#include "platform/core/enum_names.h"
#include "platform/core/event.h"

// The kinds of trick the rider can perform; mission goals ask for a trick by kind.
enum class TrickType : int32_t { Selfie = 0, Wave = 1, Relax = 2, FlyingKiss = 3 };

inline constexpr std::array<std::string_view, 4> TRICK_TYPE_NAMES{"Selfie", "Wave", "Relax", "FlyingKiss"};

inline constexpr std::optional<TrickType> ParseTrickType(std::string_view name) {
  return ParseEnumName<TrickType>(TRICK_TYPE_NAMES, name);
}

// One trick's tuning: its name on screen, its points, its boost time and the swipe that performs it.
// Shared and read-only; controllers, the combo and mission goals refer to the same asset.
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

// What the combo list shows for the trick just added: its name and the combo's running count and sum.
// One object is reused for every display message, so the strings keep their storage.
struct TrickDisplayData {
  std::string trickName;
  std::string currentComboCount;
  std::string currentTotalScore;
};

// An accepted swipe: listeners receive its direction.
using OnSwipe = Event<SwipeDirection>;
// A trick starts, with its swipe and its time; matches PelkaAnimatorController::DoTrick.
class OnTrickStarted : public Event<SwipeDirection, float> {};
// A trick's time has run out, with the finished trick.
class OnTrickFinished : public Event<const TrickData&> {};
