/*
 * Sets the spline follower's speed in two ways. ChangeSpeed records a start, a target and a time,
 * and Update interpolates between them each frame until the time is spent. ManualAccelerate moves
 * the speed by one damped step per call and carries velocity over to the next. Without a follower,
 * the speed reads as 0 and writes are dropped.
 */
#include "run/accelerator.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/spline/spline_follower.h"
#include "run/pelka_data.h"

void Accelerator::Awake() {
  if (!splineFollower) splineFollower = GetComponent<SplineFollower>();
}

void Accelerator::Update() {
  if (!isChangingSpeed) return;
  currentLerpTime += engine().time().deltaTime();
  // Capping the time makes the last share exactly 1, so the ramp ends at its target.
  if (currentLerpTime > accelerationTime) {
    currentLerpTime = accelerationTime;
    isChangingSpeed = false;
  }
  float share = accelerationTime > 0 ? std::min(1.0f, currentLerpTime / accelerationTime) : 1.0f;
  // Going from 10 to 20 in 0.5 s, 0.2 s in gives a share of 0.4 and a speed of 14.
  SetFollowSpeed(currentSpeed + (targetSpeed - currentSpeed) * share);
}

void Accelerator::ChangeSpeed(float speed, float time) {
  currentSpeed = FollowSpeed();
  targetSpeed = speed;
  currentLerpTime = 0;
  if (time <= 0) {
    // A ramp of no length is a jump to the target (and would divide by zero below).
    accelerationTime = 0;
    isChangingSpeed = false;
    SetFollowSpeed(speed);
    return;
  }
  accelerationTime = time;
  isChangingSpeed = true;
}

void Accelerator::DoDefaultSpeed() {
  if (!pelkaData) {
    Log::Warn("Accelerator has no rider data; default speed unknown");
    return;
  }
  ChangeSpeed(pelkaData->defaultSpeed, DEFAULT_RAMP_TIME);
}

void Accelerator::ManualAccelerate(float speed, float rate) {
  // Critically damped spring towards s + speed (the usual smooth-damp), then held to the band.
  float dt = engine().time().deltaTime();
  float s = FollowSpeed();
  float goal = s + speed;
  float smoothTime = std::max(MIN_SMOOTH_TIME, rate);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float maxChange = MAX_NUDGE_RATE * smoothTime;
  // With rate 0.1 the limit is 2, so a nudge of 5 is eased as if it were 2.
  float d = std::clamp(s - goal, -maxChange, maxChange);
  float g = s - d;
  float t = (velocity + omega * d) * dt;
  velocity = (velocity - omega * t) * e;
  float next = g + (d + t) * e;
  // True when the step passed the goal, whichever way it was heading; stopping there with no
  // velocity prevents an overshoot.
  if ((goal - s > 0.0f) == (next > goal)) {
    next = goal;
    velocity = 0;
  }
  SetFollowSpeed(std::clamp(next, MIN_NUDGE_SPEED, MAX_NUDGE_SPEED));
}

void Accelerator::SetFollowSpeed(float value) {
  if (splineFollower) splineFollower->followSpeed = value;
}

float Accelerator::FollowSpeed() const { return splineFollower ? splineFollower->followSpeed : 0.0f; }
