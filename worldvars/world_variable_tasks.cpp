/*
 * Lets flows test, zero, subtract from and count up world variables, looking each one up by name
 * when the step runs. A name the store does not hold is no error: the check is false and the
 * writes are skipped. The count-up step hands its work to WorldVariableResultInt and returns to
 * the flow through a completion callback.
 */
#include "worldvars/world_variable_tasks.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/saturating.h"
#include "platform/engine/engine.h"
#include "platform/flow/state_machine.h"
#include "platform/storage/world_variable_store.h"
#include "worldvars/world_variable_result_int.h"

bool CheckWorldVariable::Check() {
  WorldVariable* variable = engine().worldVariables().Find(worldVarName.value());
  return variable && variable->Value() > 0;
}

void ResetWorldVariablesAction::OnExecute() {
  WorldVariableStore& store = engine().worldVariables();
  for (const std::string& name : worldVariableToReset) {
    if (WorldVariable* variable = store.Find(name)) variable->SetDirect(0);
  }
  EndAction(true);
}

void VariableIntSubtract::OnEnter() {
  // Saturation does not stop at zero: 5 minus 8 stores -3, which CheckWorldVariable reports as
  // false.
  if (WorldVariable* variable = engine().worldVariables().Find(worldVariableName.value())) {
    // Saturating, so a large amount cannot wrap round to a large balance.
    variable->SetDirect(saturating::Add(variable->Value(), newValue.value(), -1));
  }
  Finish();
}

void VariableIntSubtract::ResetDefaults() {
  worldVariableName = FsmVar<std::string>();
  newValue = FsmVar<int>(0);
}

namespace BraceUI {

void TweenResultVariableAction::OnEnter() {
  GameObject* object = resultVariableTweener.value();
  WorldVariableResultInt* result = object ? object->GetComponent<WorldVariableResultInt>() : nullptr;
  if (!result) {
    // Nothing to count, so the flow is not left waiting for a count-up that never comes.
    Log::Warn("TweenResultVariableAction: no WorldVariableResultInt on {}", object ? object->name() : "(none)");
    if (!onCompleteEvent.empty()) SendEvent(onCompleteEvent);
    return;
  }
  if (onCompleteEvent.empty()) {
    result->Tween();
    return;
  }
  // Set before the call because, without a counter, Tween runs the callback at once, and
  // OnTweenComplete would drop the event if this were still false.
  waiting = true;
  // The callback can outlive the machine, so its token is tested before this action is touched.
  result->Tween([this, machine = fsm().lifeToken()] {
    if (!machine.expired()) OnTweenComplete();
  });
}

void TweenResultVariableAction::OnExit() { waiting = false; }

void TweenResultVariableAction::OnTweenComplete() {
  // False once the state was left or the event already sent, so one entry sends at most one event.
  if (!waiting) return;
  waiting = false;
  SendEvent(onCompleteEvent);
}

}  // namespace BraceUI
