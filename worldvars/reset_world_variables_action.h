// Run-graph action: sets each listed world variable to 0, in list order, and succeeds.
#pragma once

#include <string>
#include <vector>

#include "platform/flow/action_task.h"

class ResetWorldVariablesAction : public ActionTask {
 public:
  std::vector<std::string> worldVariableToReset;

  void OnExecute() override;
};
