/*
 * Evaluates conditions once or on every tick, and measures waits on the engine's clock from their
 * first tick.
 */
#include "platform/graph_leaves.h"

#include "platform/behaviour_graph.h"
#include "platform/engine.h"

TaskStatus ConditionNode::OnTick() {
  condition->Enable();
  bool holds = condition->Evaluate();
  condition->Disable();
  return holds ? TaskStatus::Success : TaskStatus::Failure;
}

TaskStatus WaitUntilNode::OnTick() {
  return condition->Evaluate() ? TaskStatus::Success : TaskStatus::Running;
}

void WaitSecondsNode::OnBegin() { startTime = host().engine().time().time(); }

TaskStatus WaitSecondsNode::OnTick() {
  double waited = host().engine().time().time() - startTime;
  // A wait of 0 succeeds in the tick that begins it, since no elapsed time is needed.
  return waited + 1e-6 >= seconds.value() ? TaskStatus::Success : TaskStatus::Running;
}
