// Carries the rider from the end of one path onto the next one through the junction there.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/life_token.h"

class SplineFollower;

class PathPercentageEvaluator : public Component {
 public:
  SplineFollower* splineFollower = nullptr;
  // The path ended with nowhere to go on.
  Event<> onReachDeadEnd;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void OnEndReached();

 private:
  // The follower the end listener is on, so it is removed from the right one.
  SplineFollower* listenedFollower = nullptr;
  LifeToken listenedLife;
};
