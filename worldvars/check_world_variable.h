// Run-graph condition: true while the named world variable holds more than zero.
#pragma once

#include <string>

#include "platform/flow/bb_parameter.h"
#include "platform/flow/condition_task.h"

class CheckWorldVariable : public ConditionTask {
 public:
  BBParameter<std::string> worldVarName;

  bool Check() override;
};
