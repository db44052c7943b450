/*
 * Moves the follower's motion offset between a ground and a raised value. Hover flips the
 * direction and records where the move starts, Update interpolates from there, and a timer set on
 * rising calls OnEnd, which flips again.
 */
#include "powerups/floater.h"

#include "common/pelka_constants.h"
#include "platform/core/game_object.h"
#include "platform/core/message_bus.h"
#include "platform/core/timers.h"
#include "platform/engine/engine.h"
#include "platform/spline/spline_follower.h"

void Floater::Initialize() {
  splineFolower = GetComponent<SplineFollower>();
  if (!splineFolower) return;
  originalOffset = splineFolower->motionOffset;
  // Keeps the sideways offset and replaces the vertical one; hoverValue is not added to the ground
  // height.
  cachedOffset = {originalOffset.x, hoverValue};
}

void Floater::OnDestroy() { engine().timers().CancelAll(this); }

void Floater::Hover() {
  if (!splineFolower) Initialize();
  // A float that could never end must not start; sinking is always allowed.
  if (!floatToggle && !(duration > 0)) return;
  currentLerpTime = 0;
  floatToggle = !floatToggle;
  if (floatToggle) {
    onFloatStart.Invoke();
    offsetTarget = cachedOffset;
    engine().timers().StartOnce(this, &Floater::OnEnd, duration);
  } else {
    offsetTarget = originalOffset;
  }
  // Starting from the actual offset avoids a jump when the direction flips midway: a rise stopped
  // at height 1 sinks from 1.
  startingOffset = splineFolower ? splineFolower->motionOffset : originalOffset;
  isLerping = true;
}

void Floater::Update() {
  if (!isLerping) return;
  currentLerpTime += engine().time().deltaTime();
  // Stays 1 on the last frame, so the move lands exactly on its target even when a long frame
  // overshoots or transitionSpeed is 0.
  float progress = 1;
  if (currentLerpTime >= transitionSpeed || transitionSpeed <= 0) {
    currentLerpTime = transitionSpeed;
    isLerping = false;
  } else {
    progress = currentLerpTime / transitionSpeed;
  }
  if (splineFolower) splineFolower->motionOffset = startingOffset + (offsetTarget - startingOffset) * progress;
}

void Floater::OnEnd() {
  onFloatEnd.Invoke();
  engine().messageBus().Publish(PelkaConstants::POWERUP_DEACTIVATED);
  Hover();
}
