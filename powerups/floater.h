// The rider's float: raises her above the path (the follower's vertical motion offset) for a while,
// easing up and down over transitionSpeed seconds.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"

class SplineFollower;

class Floater : public Component {
 public:
  Event<> onFloatStart;
  Event<> onFloatEnd;
  // Height of the raised ride.
  float hoverValue = 2;
  // Seconds to rise or sink.
  float transitionSpeed = 0.5f;
  // Seconds of floating.
  float duration = 0;
  SplineFollower* splineFolower = nullptr;
  Vec2 originalOffset{};
  Vec2 cachedOffset{};
  Vec2 offsetTarget{};
  Vec2 startingOffset{};
  float currentLerpTime = 0;
  bool isLerping = false;
  // True while raised or rising.
  bool floatToggle = false;

  void Update() override;
  void OnDestroy() override;

  // Takes the follower and its present (ground) offset.
  void Initialize();
  // Flips between raised and ground. Rising starts the end timer; a pickup while floating brings
  // her down, and the pending end then raises her again for a full duration. Without a positive
  // duration she does not rise.
  void Hover();

 private:
  void OnEnd();
};
