/*
 * Carries one action from start to finish. Begin marks it running and calls OnExecute, Step calls
 * OnUpdate while it has no result, and End calls OnStop. EndAction just records the result, which
 * the caller gets from Step.
 */
#include "platform/flow/action_task.h"

#include "platform/core/engine_core.h"
#include "platform/core/game_object.h"
#include "platform/flow/behaviour_graph.h"

void ActionTask::EndAction(bool success) {
  // The first result stands: after EndAction(true), a later EndAction(false) finds the status no
  // longer Running and changes nothing.
  if (!executing || status != TaskStatus::Running) return;
  status = success ? TaskStatus::Success : TaskStatus::Failure;
}

float ActionTask::elapsedTime() const {
  if (!owner) return 0;
  return static_cast<float>(core().time().time() - startTime);
}

GameObject& ActionTask::agent() const { return owner->gameObject(); }
Blackboard& ActionTask::blackboard() const { return owner->blackboard(); }
EngineCore& ActionTask::core() const { return owner->core(); }

void ActionTask::SendEvent(std::string_view name) const {
  if (owner) owner->SendEvent(name);
}

CoroutineId ActionTask::StartCoroutine(Coroutine coroutine) const {
  return owner->StartCoroutine(std::move(coroutine));
}

void ActionTask::Begin() {
  status = TaskStatus::Running;
  executing = true;
  interrupted = false;
  startTime = owner ? core().time().time() : 0;
  OnExecute();
}

TaskStatus ActionTask::Step() {
  if (status == TaskStatus::Running) OnUpdate();
  return status;
}

void ActionTask::End(bool wasCut) {
  interrupted = wasCut;
  // An action cut off without a result counts as failed. Settling this before OnStop means an
  // EndAction call made there has no effect.
  if (status == TaskStatus::Running) status = TaskStatus::Failure;
  OnStop();
  executing = false;
}
