// The nodes of a behaviour graph that do the work: actions, conditions and the three kinds of wait
// (for a condition, for a named event, for game seconds).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/flow/action_task.h"
#include "platform/flow/bb_parameter.h"
#include "platform/flow/condition_task.h"
#include "platform/flow/graph_node.h"

class ActionNode : public GraphNode {
 public:
  explicit ActionNode(std::unique_ptr<ActionTask> task) : action(std::move(task)) {}
  ActionTask& task() const { return *action; }

 protected:
  void OnAttach() override { action->AttachTo(host()); }
  void OnBegin() override { action->Begin(); }
  TaskStatus OnTick() override { return action->Step(); }
  void OnEnd(bool interrupted) override { action->End(interrupted); }
  void OnEvent(std::string_view event) override { action->OnGraphEvent(event); }

 private:
  std::unique_ptr<ActionTask> action;
};

// Checks once: success when the condition holds.
class ConditionNode : public GraphNode {
 public:
  explicit ConditionNode(std::unique_ptr<ConditionTask> task) : condition(std::move(task)) {}
  ConditionTask& task() const { return *condition; }

 protected:
  void OnAttach() override { condition->AttachTo(host()); }
  TaskStatus OnTick() override;

 private:
  std::unique_ptr<ConditionTask> condition;
};

// Runs until the condition holds, checking it every frame and passing it the graph's events.
class WaitUntilNode : public GraphNode {
 public:
  explicit WaitUntilNode(std::unique_ptr<ConditionTask> task) : condition(std::move(task)) {}
  ConditionTask& task() const { return *condition; }

 protected:
  void OnAttach() override { condition->AttachTo(host()); }
  void OnBegin() override { condition->Enable(); }
  TaskStatus OnTick() override;
  void OnEnd(bool /*interrupted*/) override { condition->Disable(); }
  void OnEvent(std::string_view event) override { condition->ReceiveEvent(event); }

 private:
  std::unique_ptr<ConditionTask> condition;
};

// Runs until the named event arrives while it waits (exact name); earlier events are not kept.
class WaitEventNode : public GraphNode {
 public:
  explicit WaitEventNode(std::string eventName) : eventName(std::move(eventName)) {}

 protected:
  void OnBegin() override { received = false; }
  TaskStatus OnTick() override { return received ? TaskStatus::Success : TaskStatus::Running; }
  void OnEvent(std::string_view event) override {
    if (event == eventName) received = true;
  }

 private:
  std::string eventName;
  bool received = false;
};

// Succeeds once this many game seconds have passed since it began (stops while the game is paused).
class WaitSecondsNode : public GraphNode {
 public:
  explicit WaitSecondsNode(BBParameter<float> seconds) : seconds(std::move(seconds)) {}

 protected:
  void OnBegin() override;
  TaskStatus OnTick() override;

 private:
  BBParameter<float> seconds;
  double startTime = 0;
};

// Calls a function and succeeds.
class DoNode : public GraphNode {
 public:
  explicit DoNode(std::function<void()> work) : work(std::move(work)) {}

 protected:
  TaskStatus OnTick() override {
    if (work) work();
    return TaskStatus::Success;
  }

 private:
  std::function<void()> work;
};

// A condition given as a function.
class FunctionCondition : public ConditionTask {
 public:
  explicit FunctionCondition(std::function<bool()> test) : test(std::move(test)) {}
  bool Check() override { return test && test(); }

 private:
  std::function<bool()> test;
};
