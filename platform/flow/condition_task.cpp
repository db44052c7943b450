/*
 * Combines polling through Check with a true reported by an event, and passes events on only
 * between Enable and Disable.
 */
#include "platform/flow/condition_task.h"

#include "platform/core/engine_core.h"
#include "platform/core/game_object.h"
#include "platform/flow/behaviour_graph.h"

bool ConditionTask::Evaluate() {
  // A reported true skips Check() and is used up here. With `invert` set it yields false once.
  bool result = reportedTrue || Check();
  reportedTrue = false;
  return invert ? !result : result;
}

GameObject& ConditionTask::agent() const { return owner->gameObject(); }
Blackboard& ConditionTask::blackboard() const { return owner->blackboard(); }
EngineCore& ConditionTask::core() const { return owner->core(); }

void ConditionTask::Enable() {
  if (active) return;
  active = true;
  reportedTrue = false;
  OnEnable();
}

void ConditionTask::Disable() {
  if (!active) return;
  active = false;
  OnDisable();
}

void ConditionTask::ReceiveEvent(std::string_view event) {
  if (active) OnGraphEvent(event);
}
