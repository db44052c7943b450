// The speed boost on the rider: ramps her up to the boost speed for a while, then back to her
// default speed. Picked up as a powerup and granted by trick combos at landing.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"

class Accelerator;

class Booster : public Component {
 public:
  Accelerator* accelerator = nullptr;
  // Seconds of the ramp up to maxSpeed.
  float accelerationSpeed = 0.5f;
  float maxSpeed = 20;
  Event<> onSpeedBoostStart;
  Event<> onSpeedBoostEnd;
  // Read by the slope control, which stands aside while a boost runs.
  bool isBoosting = false;

  void Awake() override;
  void OnDestroy() override;

  // A boost during a boost ramps again from the present speed and runs the full new duration.
  void SpeedBoost(float duration);

 private:
  void OnEnd();
};
