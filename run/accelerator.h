// The rider's speed model: timed ramps to a target follow speed, and damped per-frame nudges kept
// within a fixed band.
#pragma once

#include "platform/core/component.h"
#include "run/pelka_data.h"

class SplineFollower;

class Accelerator : public Component {
 public:
  // Nudges never leave this band; ramps (boosts, default speed) are not held to it.
  static constexpr float MIN_NUDGE_SPEED = 8;
  static constexpr float MAX_NUDGE_SPEED = 15;
  // Fastest change of speed a nudge may make, in units per second per second.
  static constexpr float MAX_NUDGE_RATE = 20;
  static constexpr float MIN_SMOOTH_TIME = 0.0001f;
  static constexpr float DEFAULT_RAMP_TIME = 1;

  SplineFollower* splineFollower = nullptr;
  float currentSpeed = 0;
  float targetSpeed = 0;
  float currentLerpTime = 0;
  float accelerationTime = 0;
  bool isChangingSpeed = false;
  const PelkaData* pelkaData = nullptr;
  float velocity = 0;

  void Awake() override;
  void Update() override;

  // Ramps from the present follow speed to `speed` over `time` seconds, replacing any running ramp.
  void ChangeSpeed(float speed, float time);
  void DoDefaultSpeed();
  // One damped step of the follow speed towards (present speed + speed), smoothing time `rate` s.
  void ManualAccelerate(float speed, float rate);

 private:
  void SetFollowSpeed(float value);
  float FollowSpeed() const;
};
