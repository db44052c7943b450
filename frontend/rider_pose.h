// The rider's pose, picked from her animation controller: which trick and how far into it, a crash,
// a landing, boosting or flying. Remembers when each trigger fired, which is drawing state only.
#pragma once

#include <cstdint>
#include <unordered_map>

class Animator;

namespace frontend {

enum class RiderAction { Ride, Air, Boost, Land, Crash, FlipUp, GrabDown, SpinLeft, SpreadRight };

struct RiderPose {
  RiderAction action = RiderAction::Ride;
  float progress = 0;  // 0..1 through the action (1 once a held pose is reached)
  float since = 0;     // seconds since the action began
};

class RiderPoseTracker {
 public:
  static constexpr float TRICK_SECONDS = 0.6f;
  static constexpr float LAND_SECONDS = 0.22f;

  // Reads the animator (null: riding); `now` in game seconds.
  RiderPose Read(const Animator* animator, double now);
  // Forgets animators not read since the last call (destroyed riders).
  void EndFrame();

 private:
  struct Seen {
    uint64_t serial = 0;
    double firedAt = 0;
    bool readThisFrame = false;
  };
  std::unordered_map<const Animator*, Seen> seen;
};

}  // namespace frontend
