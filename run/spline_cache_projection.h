// The track's biker: remembers where its game element stands on the path and sends the biker off
// from there when the element is released.
#pragma once

#include "platform/core/component.h"

class SplineComputer;
class SplineFollower;

class SplineCacheProjection : public Component {
 public:
  static constexpr int PROJECTION_SUBDIVISIONS = 4;
  // A biker thrown this high above its element is out of play.
  static constexpr float MAX_BIKER_HEIGHT = 10;

  SplineComputer* parentSplineComputer = nullptr;
  SplineFollower* biker = nullptr;
  double followPercentage = 0;

  void Awake() override;

  void SpawnBiker();
};
