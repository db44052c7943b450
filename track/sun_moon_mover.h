// Turns the sun-and-moon rig's pivot at a steady 1 degree per second, clockwise, without end.
#pragma once

#include "platform/core/component.h"

class SunMoonMover : public Component {
 public:
  static constexpr float HALF_TURN_SECONDS = 180;

  // Driven in the physics steps, so the sun moves the same small arc between two checks of the time
  // triggers whatever the frame rate.
  void Start() override;
};
