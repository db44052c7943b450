// Pulses its object's scale on a sine of the time since the level loaded.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

class Transform;

class SinLerp : public Component {
 public:
  float amplitude = 10;
  // Divides the time: one cycle lasts 2 pi x period seconds.
  float period = 5;
  Vec3 startScale{1, 1, 1};
  Transform* cachedTransform = nullptr;

  void Start() override;
  void Update() override;
};
