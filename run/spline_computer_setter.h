// Pooled objects that wander along the path of the object they are spawned under.
#pragma once

#include "platform/core/component.h"

class SplineComputerSetter : public Component {
 public:
  static constexpr float MIN_START = 0.3f;
  static constexpr float MAX_START = 0.5f;
  static constexpr float MIN_SPEED = 1;
  static constexpr float MAX_SPEED = 2;

  void OnSpawned() override;
};
