// Run-graph task: asks for the first track segment ahead of the rider.
#pragma once

#include "platform/flow/action_task.h"

class PreGameSetup : public ActionTask {
 public:
  void OnExecute() override;
};
