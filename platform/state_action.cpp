/*
 * Forwards an action's requests to its state machine, which must be set for everything but Finish
 * and SendEvent.
 */
#include "platform/state_action.h"

#include "platform/state_machine.h"

void StateAction::Finish() {
  if (done) return;
  // Set before the machine is told, so a nested Finish returns at once.
  done = true;
  if (machine) machine->OnActionFinished(*this);
}

FsmVariables& StateAction::variables() const { return machine->variables(); }
GameObject& StateAction::owner() const { return machine->gameObject(); }
Engine& StateAction::engine() const { return machine->engine(); }

void StateAction::SendEvent(std::string_view name) const {
  if (machine) machine->SendEvent(name);
}

CoroutineId StateAction::StartCoroutine(Coroutine coroutine) const {
  return machine->StartCoroutine(std::move(coroutine));
}
