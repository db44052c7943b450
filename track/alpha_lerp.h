// Pulses a sprite's transparency on a sine of the time since the level loaded; values beyond the
// renderer's 0..1 are passed on unchanged (the renderer clamps them).
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

class ShapeRenderer;

class AlphaLerp : public Component {
 public:
  float amplitude = 10;
  // Divides the time: one cycle lasts 2 pi x period seconds.
  float period = 5;
  float startAlpha = 0;
  ShapeRenderer* cachedRenderer = nullptr;
  Color newColor{};

  void Start() override;
  void Update() override;
};
