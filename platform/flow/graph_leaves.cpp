/*
 * Gives the condition and timed-wait leaves their ticks; a one-time check enables its condition
 * only around Evaluate.
 */
#include "platform/flow/graph_leaves.h"

#include "platform/core/engine_core.h"
#include "platform/flow/behaviour_graph.h"

TaskStatus ConditionNode::OnTick() {
  condition->Enable();
  bool holds = condition->Evaluate();
  condition->Disable();
  return holds ? TaskStatus::Success : TaskStatus::Failure;
}

TaskStatus WaitUntilNode::OnTick() { return condition->Evaluate() ? TaskStatus::Success : TaskStatus::Running; }

void WaitSecondsNode::OnBegin() { startTime = host().core().time().time(); }

TaskStatus WaitSecondsNode::OnTick() {
  double waited = host().core().time().time() - startTime;
  // The small margin absorbs rounding: 0.4999995 measured seconds already complete a wait of 0.5.
  return waited + 1e-6 >= seconds.value() ? TaskStatus::Success : TaskStatus::Running;
}
