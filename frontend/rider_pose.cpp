/*
 * Turns an animator's flags and its last trigger into one action with a progress for drawing. Read
 * notices a new trigger by its changed serial, stamps the time and measures the action from that
 * stamp. The cases are tested in order of priority: crash, trick, air, landing, then boosting or
 * riding. EndFrame belongs after a frame's reads, because it drops each entry that was not read
 * since the previous call.
 */
#include "frontend/rider_pose.h"

#include <algorithm>

#include "platform/view/animator.h"

namespace frontend {

namespace {
constexpr uint32_t TRICK_UP = Animator::StringToHash("doTrickUp");
constexpr uint32_t TRICK_DOWN = Animator::StringToHash("doTrickDown");
constexpr uint32_t TRICK_LEFT = Animator::StringToHash("doTrickLeft");
constexpr uint32_t TRICK_RIGHT = Animator::StringToHash("doTrickRight");
constexpr uint32_t ON_CRASH = Animator::StringToHash("onCrash");
constexpr uint32_t ON_LAND = Animator::StringToHash("onLand");
constexpr uint32_t IS_AIRBORNE = Animator::StringToHash("isAirborne");
constexpr uint32_t IS_BOOSTING = Animator::StringToHash("isBoosting");
constexpr uint32_t TRICK_SPEED = Animator::StringToHash("trickSpeed");
}  // namespace

RiderPose RiderPoseTracker::Read(const Animator* animator, double now) {
  RiderPose pose;
  if (!animator) return pose;
  Seen& s = seen[animator];
  s.readThisFrame = true;
  if (s.serial != animator->lastTriggerSerial()) {
    s.serial = animator->lastTriggerSerial();
    s.firedAt = now;
  }
  float since = static_cast<float>(std::max(0.0, now - s.firedAt));
  bool airborne = animator->GetBool(IS_AIRBORNE);
  bool boosting = animator->GetBool(IS_BOOSTING);
  // A serial of 0 counts as no trigger yet, so the stored id is ignored.
  uint32_t last = s.serial > 0 ? animator->lastTriggerId() : 0;
  pose.since = since;
  // A crash holds until another trigger (the reset) replaces it.
  if (last == ON_CRASH) {
    pose.action = RiderAction::Crash;
    pose.progress = std::min(since / 0.5f, 1.0f);
    return pose;
  }
  float speed = animator->GetFloat(TRICK_SPEED);
  // A speed of 2 shortens the trick to 0.3 s. Zero or less counts as 1, and the clamp keeps the
  // length between 0.2 and 1.5 s.
  float trickLength = TRICK_SECONDS / std::clamp(speed > 0 ? speed : 1.0f, 0.4f, 3.0f);
  if (airborne && since < trickLength) {
    pose.progress = since / trickLength;
    if (last == TRICK_UP) pose.action = RiderAction::FlipUp;
    if (last == TRICK_DOWN) pose.action = RiderAction::GrabDown;
    if (last == TRICK_LEFT) pose.action = RiderAction::SpinLeft;
    if (last == TRICK_RIGHT) pose.action = RiderAction::SpreadRight;
    if (pose.action != RiderAction::Ride) return pose;
  }
  if (airborne) {
    pose.action = RiderAction::Air;
    return pose;
  }
  if (last == ON_LAND && since < LAND_SECONDS) {
    pose.action = RiderAction::Land;
    pose.progress = since / LAND_SECONDS;
    return pose;
  }
  pose.action = boosting ? RiderAction::Boost : RiderAction::Ride;
  return pose;
}

void RiderPoseTracker::EndFrame() {
  for (auto it = seen.begin(); it != seen.end();) {
    if (!it->second.readThisFrame) {
      // Erasing returns the next entry, so this branch must not advance the iterator itself.
      it = seen.erase(it);
      continue;
    }
    it->second.readThisFrame = false;
    ++it;
  }
}

}  // namespace frontend
