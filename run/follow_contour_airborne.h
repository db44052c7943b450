// Run-graph task, every frame while the rider is in the air: finds the ground below her and turns
// her towards it. It never ends by itself.
#pragma once

#include "platform/flow/action_task.h"
#include "platform/flow/bb_parameter.h"

class JumpController;
class SplineHelper;

class FollowContourAirborne : public ActionTask {
 public:
  BBParameter<SplineHelper*> splineHelper;
  BBParameter<JumpController*> jumpController;

  void OnUpdate() override;
};
