/*
 * Connects an action to its machine; apart from Finish and SendEvent, the calls here need an
 * attached one.
 */
#include "platform/flow/state_action.h"

#include "platform/flow/state_machine.h"

void StateAction::Finish() {
  if (done) return;
  // Set before the call, because the machine may check at once whether all actions have finished.
  done = true;
  if (machine) machine->OnActionFinished(*this);
}

FsmVariables& StateAction::variables() const { return machine->variables(); }
GameObject& StateAction::owner() const { return machine->gameObject(); }
EngineCore& StateAction::core() const { return machine->core(); }

void StateAction::SendEvent(std::string_view name) const {
  if (machine) machine->SendEvent(name);
}

CoroutineId StateAction::StartCoroutine(Coroutine coroutine) const {
  return machine->StartCoroutine(std::move(coroutine));
}
