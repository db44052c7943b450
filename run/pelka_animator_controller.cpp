/*
 * Passes gameplay calls on to the Animator found in Awake, with bools for lasting states and
 * triggers for one-off moves. Without an Animator the calls do nothing.
 */
#include "run/pelka_animator_controller.h"

#include "platform/core/game_object.h"

void PelkaAnimatorController::Awake() { myAnimator = GetComponent<Animator>(); }

void PelkaAnimatorController::ToggleBoosting(bool value) {
  if (myAnimator) myAnimator->SetBool(isBoosting, value);
}

void PelkaAnimatorController::ToggleAirborne(bool value) {
  if (myAnimator) myAnimator->SetBool(isAirborne, value);
}

void PelkaAnimatorController::DoTrick(SwipeDirection swipe, float speed) {
  if (!myAnimator) return;
  // Set before the trigger, so the trick's speed is already in place when its animation is asked
  // for.
  myAnimator->SetFloat(trickSpeed, speed);
  switch (swipe) {
    case SwipeDirection::Up: Fire(doTrickUp); break;
    case SwipeDirection::Down: Fire(doTrickDown); break;
    case SwipeDirection::Left: Fire(doTrickLeft); break;
    case SwipeDirection::Right: Fire(doTrickRight); break;
    // No trigger is fired for None, though trickSpeed has been written by then.
    case SwipeDirection::None: break;
  }
}

void PelkaAnimatorController::Normal() { Fire(isReset); }
void PelkaAnimatorController::Land() { Fire(isLanding); }
void PelkaAnimatorController::Crash() { Fire(isCrashing); }

void PelkaAnimatorController::Fire(uint32_t trigger) {
  if (myAnimator) myAnimator->SetTrigger(trigger);
}
