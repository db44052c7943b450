// Run-graph condition: true while the named world variable holds more than zero.
#pragma once

#include <string>

#include "platform/bb_parameter.h"
#include "platform/condition_task.h"

class CheckWorldVariable : public ConditionTask {
 public:
  BBParameter<std::string> worldVarName;

  bool Check() override;
};
