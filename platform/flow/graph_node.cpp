/*
 * Drives a node's life cycle, using the active flag to match OnBegin with a single OnEnd.
 */
#include "platform/flow/graph_node.h"

TaskStatus GraphNode::Tick() {
  if (!active) {
    active = true;
    OnBegin();
  }
  TaskStatus status = OnTick();
  // An Interrupt during OnTick has already run OnEnd, which must not run twice.
  if (status != TaskStatus::Running && active) {
    active = false;
    OnEnd(false);
  }
  return status;
}

void GraphNode::Interrupt() {
  if (!active) return;
  active = false;
  OnEnd(true);
}

void GraphNode::Deliver(std::string_view event) {
  if (active) OnEvent(event);
}

void GraphNode::Attach(BehaviourGraphHost& host) {
  owner = &host;
  OnAttach();
}
