// State action: takes an amount off a world variable (a price paid, a life used), then finishes.
#pragma once

#include <string>

#include "platform/flow/fsm_variables.h"
#include "platform/flow/state_action.h"

class VariableIntSubtract : public StateAction {
 public:
  // Required.
  FsmVar<std::string> worldVariableName;
  // The amount to subtract. Required.
  FsmVar<int> newValue = 0;

  void OnEnter() override;
  // Back to the defaults: no name, nothing to subtract.
  void ResetDefaults();
};
