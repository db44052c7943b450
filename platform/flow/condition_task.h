// A behaviour-graph condition: checked once by a condition node, or every frame while a node waits on
// it. A condition may also become true through graph events (ReportTrue) instead of by polling.
#pragma once

#include <string>
#include <string_view>

class BehaviourGraphHost;
class Blackboard;
class Engine;
class EngineCore;
class GameObject;

class ConditionTask {
 public:
  ConditionTask() = default;
  virtual ~ConditionTask() = default;
  ConditionTask(const ConditionTask&) = delete;
  ConditionTask& operator=(const ConditionTask&) = delete;

  // Negates the result.
  bool invert = false;

  virtual bool Check() { return false; }
  // When a node starts using the condition, and when it stops.
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  // A named graph event arrived while the condition is in use.
  virtual void OnGraphEvent(std::string_view /*event*/) {}
  // What the graph editor would show for it.
  virtual std::string Description() const { return {}; }

  // Check() (or a reported true, consumed here), negated when asked.
  bool Evaluate();
  bool isActive() const { return active; }

  bool isAttached() const { return owner != nullptr; }
  BehaviourGraphHost& host() const { return *owner; }
  GameObject& agent() const;
  Blackboard& blackboard() const;
  EngineCore& core() const;
  // The composed engine (defined by it; the flow facility itself uses core()).
  Engine& engine() const;

  // Used by the graph's nodes.
  void AttachTo(BehaviourGraphHost& host) { owner = &host; }
  void Enable();
  void Disable();
  void ReceiveEvent(std::string_view event);

 protected:
  // The next evaluation reports true once.
  void ReportTrue() { reportedTrue = true; }

 private:
  BehaviourGraphHost* owner = nullptr;
  bool active = false;
  bool reportedTrue = false;
};
