// The nodes of a behaviour graph that run other nodes: sequence, selector, parallel, repeat, inverter.
#pragma once

#include <vector>

#include "platform/flow/graph_node.h"

class CompositeNode : public GraphNode {
 public:
  explicit CompositeNode(std::vector<GraphNodePtr> children) : children(std::move(children)) {}
  const std::vector<GraphNodePtr>& nodes() const { return children; }

 protected:
  void OnAttach() override;
  void OnEvent(std::string_view event) override;
  void InterruptChildren();

  std::vector<GraphNodePtr> children;
};

// Runs its children in order; fails with the first that fails, succeeds when all have succeeded.
class SequenceNode : public CompositeNode {
 public:
  using CompositeNode::CompositeNode;

 protected:
  void OnBegin() override { current = 0; }
  TaskStatus OnTick() override;
  void OnEnd(bool interrupted) override;

 private:
  size_t current = 0;
};

// Runs its children in order; succeeds with the first that succeeds, fails when all have failed.
class SelectorNode : public CompositeNode {
 public:
  using CompositeNode::CompositeNode;

 protected:
  void OnBegin() override { current = 0; }
  TaskStatus OnTick() override;
  void OnEnd(bool interrupted) override;

 private:
  size_t current = 0;
};

enum class ParallelPolicy : uint8_t {
  FirstFailure,  // succeeds when every child has succeeded, fails as soon as one fails
  FirstSuccess,  // succeeds as soon as one succeeds, fails when every child has failed
  FirstResult,   // ends with the first child that ends, whatever its result
};

// Ticks every unfinished child each frame; when it ends, children still running are interrupted.
class ParallelNode : public CompositeNode {
 public:
  ParallelNode(ParallelPolicy policy, std::vector<GraphNodePtr> children);

 protected:
  void OnBegin() override;
  TaskStatus OnTick() override;
  void OnEnd(bool interrupted) override;

 private:
  ParallelPolicy policy;
  std::vector<TaskStatus> results;  // sized once, so ticking allocates nothing
};

// Runs its child `times` times (without end when times <= 0), one run per frame at most, and ends
// with the last run's result.
class RepeatNode : public GraphNode {
 public:
  RepeatNode(int times, GraphNodePtr child) : times(times), child(std::move(child)) {}

 protected:
  void OnAttach() override { child->Attach(host()); }
  void OnBegin() override { runs = 0; }
  TaskStatus OnTick() override;
  void OnEnd(bool interrupted) override;
  void OnEvent(std::string_view event) override { child->Deliver(event); }

 private:
  int times;
  int runs = 0;
  GraphNodePtr child;
};

// Swaps success and failure.
class InverterNode : public GraphNode {
 public:
  explicit InverterNode(GraphNodePtr child) : child(std::move(child)) {}

 protected:
  void OnAttach() override { child->Attach(host()); }
  TaskStatus OnTick() override;
  void OnEnd(bool interrupted) override;
  void OnEvent(std::string_view event) override { child->Deliver(event); }

 private:
  GraphNodePtr child;
};
