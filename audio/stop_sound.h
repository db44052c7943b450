// Run-graph task: stops every sound on a bus.
#pragma once

#include <string>

#include "platform/flow/action_task.h"
#include "platform/flow/bb_parameter.h"

class StopSound : public ActionTask {
 public:
  BBParameter<std::string> busName{std::string()};

  void OnExecute() override;
};
