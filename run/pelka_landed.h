// Run-graph task: hands the rider back to her path follower after a landing.
#pragma once

#include "platform/flow/action_task.h"
#include "platform/flow/bb_parameter.h"

class SplineFollower;

class PelkaLanded : public ActionTask {
 public:
  BBParameter<SplineFollower*> splineFollower;

  void OnExecute() override;
};
