// A behaviour-graph action: does its work when executed and ends with success or failure through
// EndAction; one that never ends keeps running every frame until the graph moves on.
#pragma once

#include <string_view>

#include "platform/core/coroutine.h"
#include "platform/flow/graph_node.h"

class BehaviourGraphHost;
class Blackboard;
class Engine;
class EngineCore;
class GameObject;

class ActionTask {
 public:
  ActionTask() = default;
  virtual ~ActionTask() = default;
  ActionTask(const ActionTask&) = delete;
  ActionTask& operator=(const ActionTask&) = delete;

  // Once when the action starts; may end it at once.
  virtual void OnExecute() {}
  // Every frame while the action runs, starting with the frame it was executed in.
  virtual void OnUpdate() {}
  // When the action ends, by itself or because the graph moved on (wasInterrupted()).
  virtual void OnStop() {}
  // A named graph event arrived while the action runs.
  virtual void OnGraphEvent(std::string_view /*event*/) {}

  // Ends the running action; also valid from a callback between frames (seen at the next tick).
  void EndAction(bool success = true);

  bool isRunning() const { return status == TaskStatus::Running && executing; }
  bool wasInterrupted() const { return interrupted; }
  // Game seconds since the action was executed.
  float elapsedTime() const;

  bool isAttached() const { return owner != nullptr; }
  BehaviourGraphHost& host() const { return *owner; }
  GameObject& agent() const;
  Blackboard& blackboard() const;
  EngineCore& core() const;
  // The composed engine (defined by it; the flow facility itself uses core()).
  Engine& engine() const;

 protected:
  // Sends a named event to the graph running this action.
  void SendEvent(std::string_view name) const;
  // Runs a waiting sequence owned by the host component (stopped with it).
  CoroutineId StartCoroutine(Coroutine coroutine) const;

 private:
  friend class ActionNode;
  void AttachTo(BehaviourGraphHost& host) { owner = &host; }
  void Begin();
  TaskStatus Step();
  void End(bool wasCut);

  BehaviourGraphHost* owner = nullptr;
  TaskStatus status = TaskStatus::Success;
  double startTime = 0;
  bool executing = false;
  bool interrupted = false;
};
