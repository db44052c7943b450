// An action of a state-machine state: does its work on entering (and optionally every frame), and
// finishes by calling Finish(); a state whose actions have all finished raises "FINISHED".
#pragma once

#include <string_view>

#include "platform/core/coroutine.h"

class Engine;
class EngineCore;
class FsmState;
class FsmVariables;
class GameObject;
class StateMachineHost;

class StateAction {
 public:
  StateAction() = default;
  virtual ~StateAction() = default;
  StateAction(const StateAction&) = delete;
  StateAction& operator=(const StateAction&) = delete;

  virtual void OnEnter() {}
  // Every frame while its state is current and the action has not finished.
  virtual void OnUpdate() {}
  // When the state is left, for every action of it, finished or not.
  virtual void OnExit() {}

  // Also valid later, from a callback; an action that never calls it keeps its state.
  void Finish();
  bool finished() const { return done; }

  bool isAttached() const { return machine != nullptr; }
  StateMachineHost& fsm() const { return *machine; }
  FsmVariables& variables() const;
  GameObject& owner() const;
  EngineCore& core() const;
  // The composed engine (defined by it; the flow facility itself uses core()).
  Engine& engine() const;

 protected:
  // Sends a named event to this action's machine (queued while the machine is busy).
  void SendEvent(std::string_view name) const;
  // Runs a waiting sequence owned by the machine's component.
  CoroutineId StartCoroutine(Coroutine coroutine) const;

 private:
  friend class FsmState;
  void AttachTo(StateMachineHost& host) { machine = &host; }
  void Reset() { done = false; }

  StateMachineHost* machine = nullptr;
  bool done = false;
};
