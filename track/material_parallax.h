// Scrolls a background layer's texture with the rider's speed. Our renderer has no materials: the
// frontend reads `offset` as the layer's texture offset (x in texture widths, wrapping at 1).
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

class SplineFollower;

class MaterialParallax : public Component {
 public:
  // Texture widths per second at or above the reference speed.
  float speed = 0;
  // Rider speed at which the full speed is reached.
  float speedThreshold = 12;
  bool isDebug = false;
  SplineFollower* splineFollower = nullptr;
  // y stays as configured (the layer's own vertical offset).
  Vec2 offset{};
  float speedRelative = 0;

  void Update() override;
};
