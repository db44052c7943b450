// The state-machine host: a component running states of ordered actions, moving between them on
// named events (to this machine or broadcast to all), with named variables.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/flow/fsm_state.h"
#include "platform/flow/fsm_variables.h"
#include "platform/flow/state_action.h"

class Engine;

// The machine enters its start state when it starts (or when it first receives an event). An event is
// handled at once unless the machine is busy entering, updating or leaving a state; then it waits in a
// queue and is handled right after, in order. When every action of the current state has finished,
// "FINISHED" is raised for that state once. The current state's transition for an event wins over a
// global one; an event neither knows is ignored. A disabled machine ignores events.
class StateMachineHost : public Component {
 public:
  static constexpr std::string_view FINISHED = "FINISHED";
  // A chain of this many transitions without a frame in between is taken for a loop and cut.
  static constexpr int MAX_TRANSITIONS_PER_EVENT = 1000;

  // Scene configuration finds machines by this name.
  std::string fsmName;
  // Re-enabling the machine starts it over from its start state instead of resuming.
  bool restartOnEnable = false;

  // The first state added is the start state unless another is chosen.
  FsmState& AddState(std::string name);
  FsmState* FindState(std::string_view name) const;
  void SetStartState(std::string name) { startState = std::move(name); }
  void AddGlobalTransition(std::string eventName, std::string targetState);

  FsmVariables& variables() { return vars; }
  const FsmVariables& variables() const { return vars; }

  void StartMachine();
  bool isStarted() const { return started; }
  void SendEvent(std::string_view name);
  // To every enabled machine of the current engine.
  static void Broadcast(std::string_view name);
  static void Broadcast(EngineCore& engine, std::string_view name);
  // Unknown names are reported and ignored.
  void SetState(std::string_view name);

  const FsmState* activeState() const { return current; }
  std::string_view activeStateName() const;
  // The name of each state entered.
  Event<std::string_view> onStateChanged;

  void Start() override;
  ~StateMachineHost() override;

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Called by actions.
  void OnActionFinished(StateAction& action);

 private:
  struct Command {
    bool setState = false;
    std::string name;
  };
  struct GlobalTransition {
    std::string eventName;
    std::string target;
  };

  void Queue(bool setState, std::string_view name);
  void Drain();
  bool HandleEvent(std::string_view name);
  bool GoTo(std::string_view stateName);
  void Enter(FsmState& state);

  std::vector<std::unique_ptr<FsmState>> states;
  std::vector<GlobalTransition> globals;
  std::string startState;
  FsmVariables vars;
  FsmState* current = nullptr;
  std::vector<Command> queue;
  size_t queueHead = 0;
  int transitionBudget = 0;
  bool busy = false;
  bool started = false;
  bool finishedRaised = false;
  bool registered = false;
};
