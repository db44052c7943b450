// The flows' world-variable steps: graph tasks that check and reset variables, and state actions
// that subtract from one and count one up on screen.
#pragma once

#include <string>
#include <vector>

#include "platform/flow/action_task.h"
#include "platform/flow/bb_parameter.h"
#include "platform/flow/condition_task.h"
#include "platform/flow/fsm_variables.h"
#include "platform/flow/state_action.h"

class GameObject;

// Run-graph condition: true while the named world variable holds more than zero.
class CheckWorldVariable : public ConditionTask {
 public:
  BBParameter<std::string> worldVarName;

  bool Check() override;
};

// Run-graph action: sets each listed world variable to 0, in list order, and succeeds.
class ResetWorldVariablesAction : public ActionTask {
 public:
  std::vector<std::string> worldVariableToReset;

  void OnExecute() override;
};

// State action: takes an amount off a world variable (a price paid, a life used), then finishes.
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

// State action: starts a results number's count-up and, when asked, reports its end as an event.

namespace BraceUI {

// Never finishes by itself; the state is left through the completion event or other transitions.
class TweenResultVariableAction : public StateAction {
 public:
  // The object holding the WorldVariableResultInt.
  FsmVar<GameObject*> resultVariableTweener;
  // Sent to this machine when the count-up completes; empty sends nothing.
  std::string onCompleteEvent;

  void OnEnter() override;
  void OnExit() override;

 private:
  void OnTweenComplete();

  // A count-up finishing after the state was left must not move the machine.
  bool waiting = false;
};

}  // namespace BraceUI
