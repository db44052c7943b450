// One state of a state machine: its ordered actions and its transitions by event name.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/flow/state_action.h"

class StateMachineHost;

class FsmState {
 public:
  FsmState(StateMachineHost& machine, std::string name) : machine(&machine), stateName(std::move(name)) {}
  FsmState(const FsmState&) = delete;
  FsmState& operator=(const FsmState&) = delete;

  const std::string& name() const { return stateName; }

  StateAction& AddAction(std::unique_ptr<StateAction> action);
  template <class T, class... A>
  T& AddAction(A&&... args) {
    auto action = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *action;
    AddAction(std::move(action));
    return ref;
  }
  // The event's first transition wins; later ones for the same event are ignored.
  FsmState& AddTransition(std::string eventName, std::string targetState);

  // The target for this event, or null.
  const std::string* TargetFor(std::string_view eventName) const;
  const std::vector<std::unique_ptr<StateAction>>& actions() const { return actionList; }
  bool AllFinished() const;

  // Used by the machine.
  void Enter();
  void Update();
  void Exit();

 private:
  struct Transition {
    std::string eventName;
    std::string target;
  };

  StateMachineHost* machine;
  std::string stateName;
  std::vector<std::unique_ptr<StateAction>> actionList;
  std::vector<Transition> transitions;
};
