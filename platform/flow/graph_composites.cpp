/*
 * Runs child nodes for a parent and turns their results into one. Each OnTick asks children
 * through Tick, and a Running answer leaves the position or stored results in place for the next
 * frame. Whichever way a node here ends, its OnEnd interrupts its children, which does nothing to
 * those already finished. Events go to children through Deliver, which drops them for inactive
 * ones.
 */
#include "platform/flow/graph_composites.h"

void CompositeNode::OnAttach() {
  for (auto& child : children) child->Attach(host());
}

void CompositeNode::OnEvent(std::string_view event) {
  for (auto& child : children) child->Deliver(event);
}

void CompositeNode::InterruptChildren() {
  for (auto& child : children) child->Interrupt();
}

TaskStatus SequenceNode::OnTick() {
  // Resumes at the stored child. A child that succeeds hands over to the next within the same
  // tick, so three instant children all run in one frame.
  for (; current < children.size(); ++current) {
    TaskStatus status = children[current]->Tick();
    if (status == TaskStatus::Running) return status;
    if (status == TaskStatus::Failure) return status;
  }
  return TaskStatus::Success;
}

void SequenceNode::OnEnd(bool /*interrupted*/) {
  InterruptChildren();
  current = 0;
}

TaskStatus SelectorNode::OnTick() {
  for (; current < children.size(); ++current) {
    TaskStatus status = children[current]->Tick();
    if (status == TaskStatus::Running) return status;
    if (status == TaskStatus::Success) return status;
  }
  return TaskStatus::Failure;
}

void SelectorNode::OnEnd(bool /*interrupted*/) {
  InterruptChildren();
  current = 0;
}

ParallelNode::ParallelNode(ParallelPolicy policy, std::vector<GraphNodePtr> nodes)
    : CompositeNode(std::move(nodes)), policy(policy), results(children.size(), TaskStatus::Running) {}

void ParallelNode::OnBegin() {
  for (auto& r : results) r = TaskStatus::Running;
}

TaskStatus ParallelNode::OnTick() {
  size_t successes = 0, failures = 0;
  for (size_t i = 0; i < children.size(); ++i) {
    // A finished child is not ticked again, because Tick would begin it anew.
    if (results[i] == TaskStatus::Running) {
      results[i] = children[i]->Tick();
      TaskStatus now = results[i];
      if (now == TaskStatus::Failure && policy != ParallelPolicy::FirstSuccess) return now;
      if (now == TaskStatus::Success && policy != ParallelPolicy::FirstFailure) return now;
    }
    if (results[i] == TaskStatus::Success) ++successes;
    if (results[i] == TaskStatus::Failure) ++failures;
  }
  if (policy == ParallelPolicy::FirstFailure && successes == children.size()) return TaskStatus::Success;
  if (policy == ParallelPolicy::FirstSuccess && failures == children.size()) return TaskStatus::Failure;
  // Only FirstResult gets here without children: 0 == 0 has already ended the other two policies,
  // FirstFailure with success and FirstSuccess with failure.
  if (children.empty()) return TaskStatus::Success;
  return TaskStatus::Running;
}

void ParallelNode::OnEnd(bool /*interrupted*/) { InterruptChildren(); }

TaskStatus RepeatNode::OnTick() {
  TaskStatus status = child->Tick();
  if (status == TaskStatus::Running) return status;
  ++runs;
  // With times at 3, the third finished run returns its own status, even a failure; earlier
  // results are dropped.
  if (times > 0 && runs >= times) return status;
  // The next run begins next frame, so a child that ends at once cannot spin this frame forever.
  return TaskStatus::Running;
}

void RepeatNode::OnEnd(bool /*interrupted*/) { child->Interrupt(); }

TaskStatus InverterNode::OnTick() {
  TaskStatus status = child->Tick();
  if (status == TaskStatus::Success) return TaskStatus::Failure;
  if (status == TaskStatus::Failure) return TaskStatus::Success;
  return status;
}

void InverterNode::OnEnd(bool /*interrupted*/) { child->Interrupt(); }
