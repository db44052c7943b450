// Run-graph task: prepares the powerups once at the start of a run.
#pragma once

#include "platform/flow/action_task.h"
#include "platform/flow/bb_parameter.h"

class PowerupController;

class SetupPowerups : public ActionTask {
 public:
  BBParameter<PowerupController*> powerupController;

  // Fails when no controller is given.
  void OnExecute() override;
};
