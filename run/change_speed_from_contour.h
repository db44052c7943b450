// Run-graph task, every frame while riding: speeds the rider up downhill and slows her uphill.
#pragma once

#include "platform/flow/action_task.h"
#include "platform/flow/bb_parameter.h"

class Accelerator;
class Transform;

class ChangeSpeedFromContour : public ActionTask {
 public:
  BBParameter<Transform*> pelkaTransform;
  BBParameter<Accelerator*> accelerator;
  BBParameter<bool> isBoosting;
  // The push reaches its maximum at the threshold angle and keeps growing beyond it.
  float accelerateThreshold = 20;
  float deccelerateThreshold = 20;
  float maxAccelerationValue = 4;
  float accelerationRate = 0.5f;
  float maxDeccelerationValue = 4;
  float deccelerationRate = 0.5f;

  void OnUpdate() override;

  // An Euler angle in [0, 360) as a signed angle in (-180, 180].
  static float GetAbsoluteAngle(float angle);
};
