// Run-graph condition: the player has the gems for the next continue.
#pragma once

#include "platform/flow/condition_task.h"

class CheckIfSufficientGems : public ConditionTask {
 public:
  bool Check() override;
};
