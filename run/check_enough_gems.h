// Run-graph condition on the next continue's price: passes with enough gems, or (passIfEnough off)
// with too few.
#pragma once

#include <string>

#include "platform/flow/condition_task.h"

class CheckEnoughGems : public ConditionTask {
 public:
  bool passIfEnough = true;

  bool Check() override;
  std::string Description() const override;
};
