/*
 * Decides whether a condition holds, from a pending reported result or else from Check, and passes
 * graph events on only while the condition is enabled.
 */
#include "platform/condition_task.h"

#include "platform/behaviour_graph.h"
#include "platform/engine.h"
#include "platform/game_object.h"

bool ConditionTask::Evaluate() {
  // A reported true skips Check and counts for one evaluation; with invert set it yields false.
  bool result = reportedTrue || Check();
  reportedTrue = false;
  return invert ? !result : result;
}

GameObject& ConditionTask::agent() const { return owner->gameObject(); }
Blackboard& ConditionTask::blackboard() const { return owner->blackboard(); }
Engine& ConditionTask::engine() const { return owner->engine(); }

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
