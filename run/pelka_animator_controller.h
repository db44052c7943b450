// Bridge from gameplay events (boost, jump, tricks, landing, crash) to the rider's animation controller.
#pragma once

#include <cstdint>

#include "common/swipe_direction.h"
#include "platform/core/component.h"
#include "platform/view/animator.h"

class PelkaAnimatorController : public Component {
 public:
  // Parameter ids, hashed once when the component is made.
  const uint32_t isBoosting = Animator::StringToHash("isBoosting");
  const uint32_t isAirborne = Animator::StringToHash("isAirborne");
  const uint32_t doTrickUp = Animator::StringToHash("doTrickUp");
  const uint32_t doTrickDown = Animator::StringToHash("doTrickDown");
  const uint32_t doTrickRight = Animator::StringToHash("doTrickRight");
  const uint32_t doTrickLeft = Animator::StringToHash("doTrickLeft");
  const uint32_t isLanding = Animator::StringToHash("onLand");
  const uint32_t isCrashing = Animator::StringToHash("onCrash");
  const uint32_t trickSpeed = Animator::StringToHash("trickSpeed");
  const uint32_t isReset = Animator::StringToHash("isReset");

  Animator* myAnimator = nullptr;

  void Awake() override;

  void ToggleBoosting(bool value);
  void ToggleAirborne(bool value);
  // Same arguments as a trick controller's start event, so the two can be wired directly.
  void DoTrick(SwipeDirection swipe, float speed);
  void Normal();
  void Land();
  void Crash();

 private:
  void Fire(uint32_t trigger);
};
