/*
 * Starts the count-up on the configured object, passing a completion callback only when there is
 * an event to send. The `waiting` flag is raised on entry and lowered by exit or completion,
 * whichever comes first.
 */
#include "worldvars/tween_result_variable_action.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/flow/state_machine.h"
#include "worldvars/world_variable_result_int.h"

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
  // Raised before Tween, so a count-up that completes within the call still sends its event.
  waiting = true;
  result->Tween([this, machine = fsm().lifeToken()] {
    if (!machine.expired()) OnTweenComplete();
  });
}

void TweenResultVariableAction::OnExit() { waiting = false; }

void TweenResultVariableAction::OnTweenComplete() {
  if (!waiting) return;
  // Lowered before sending, so a re-entry caused by the event keeps its own wait.
  waiting = false;
  SendEvent(onCompleteEvent);
}

}  // namespace BraceUI
