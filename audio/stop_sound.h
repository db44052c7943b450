// Run-graph task: stops every sound on a bus.
#pragma once

#include <string>

#include "platform/action_task.h"
#include "platform/bb_parameter.h"

class StopSound : public ActionTask {
 public:
  BBParameter<std::string> busName{std::string()};

  void OnExecute() override;
};
