// Builds behaviour graphs in code, the way the scene assembly authors them:
//
//   using G = GraphBuilder;
//   host.SetGraph(G::Sequence(
//       G::Action<PreGameSetup>(),
//       G::UntilEvent("OnDeath", G::RepeatForever(G::Action<SlopeTask>())),
//       G::Action<PlayerDeath>()));
//
// There is no separate event-driven state layer: "on event X go to Y" is UntilEvent(X, current)
// followed by Y in a sequence (or any Parallel with a WaitEvent beside the running subtree).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/flow/graph_composites.h"
#include "platform/flow/graph_leaves.h"

class GraphBuilder {
 public:
  template <class... N>
  static GraphNodePtr Sequence(N&&... nodes) {
    return std::make_unique<SequenceNode>(List(std::forward<N>(nodes)...));
  }
  static GraphNodePtr SequenceOf(std::vector<GraphNodePtr> nodes) {
    return std::make_unique<SequenceNode>(std::move(nodes));
  }

  template <class... N>
  static GraphNodePtr Selector(N&&... nodes) {
    return std::make_unique<SelectorNode>(List(std::forward<N>(nodes)...));
  }
  static GraphNodePtr SelectorOf(std::vector<GraphNodePtr> nodes) {
    return std::make_unique<SelectorNode>(std::move(nodes));
  }

  template <class... N>
  static GraphNodePtr Parallel(ParallelPolicy policy, N&&... nodes) {
    return std::make_unique<ParallelNode>(policy, List(std::forward<N>(nodes)...));
  }
  static GraphNodePtr ParallelOf(ParallelPolicy policy, std::vector<GraphNodePtr> nodes) {
    return std::make_unique<ParallelNode>(policy, std::move(nodes));
  }

  static GraphNodePtr Repeat(int times, GraphNodePtr child) {
    return std::make_unique<RepeatNode>(times, std::move(child));
  }
  static GraphNodePtr RepeatForever(GraphNodePtr child) { return Repeat(0, std::move(child)); }
  static GraphNodePtr Invert(GraphNodePtr child) { return std::make_unique<InverterNode>(std::move(child)); }

  static GraphNodePtr Action(std::unique_ptr<ActionTask> task) { return std::make_unique<ActionNode>(std::move(task)); }
  template <class T, class... A>
  static GraphNodePtr Action(A&&... args) {
    return Action(std::make_unique<T>(std::forward<A>(args)...));
  }
  // Builds the task, lets the caller keep a pointer to it (to bind its parameters), returns the node.
  template <class T, class... A>
  static GraphNodePtr ActionInto(T*& out, A&&... args) {
    auto task = std::make_unique<T>(std::forward<A>(args)...);
    out = task.get();
    return Action(std::move(task));
  }
  static GraphNodePtr Do(std::function<void()> work) { return std::make_unique<DoNode>(std::move(work)); }

  static GraphNodePtr Condition(std::unique_ptr<ConditionTask> task) {
    return std::make_unique<ConditionNode>(std::move(task));
  }
  template <class T, class... A>
  static GraphNodePtr Condition(A&&... args) {
    return Condition(std::make_unique<T>(std::forward<A>(args)...));
  }
  static GraphNodePtr Check(std::function<bool()> test) {
    return Condition(std::make_unique<FunctionCondition>(std::move(test)));
  }

  static GraphNodePtr WaitUntil(std::unique_ptr<ConditionTask> task) {
    return std::make_unique<WaitUntilNode>(std::move(task));
  }
  template <class T, class... A>
  static GraphNodePtr WaitUntil(A&&... args) {
    return WaitUntil(std::make_unique<T>(std::forward<A>(args)...));
  }
  static GraphNodePtr WaitUntil(std::function<bool()> test) {
    return WaitUntil(std::make_unique<FunctionCondition>(std::move(test)));
  }
  static GraphNodePtr WaitEvent(std::string name) { return std::make_unique<WaitEventNode>(std::move(name)); }
  static GraphNodePtr WaitSeconds(BBParameter<float> seconds) {
    return std::make_unique<WaitSecondsNode>(std::move(seconds));
  }

  // Runs `child` until the event arrives, which interrupts it and succeeds; if the child ends first,
  // its result is the result.
  static GraphNodePtr UntilEvent(std::string name, GraphNodePtr child) {
    return Parallel(ParallelPolicy::FirstResult, WaitEvent(std::move(name)), std::move(child));
  }

 private:
  template <class... N>
  static std::vector<GraphNodePtr> List(N&&... nodes) {
    std::vector<GraphNodePtr> list;
    list.reserve(sizeof...(nodes));
    (list.push_back(std::forward<N>(nodes)), ...);
    return list;
  }
};
