/*
 * Runs a state machine by putting events and requested states into one queue, which Drain works
 * off in order. While busy is set, new commands only join the queue and are handled by the running
 * Drain or the one that follows Update. A matching transition goes through HandleEvent, GoTo and
 * Enter. The host is registered for broadcasts from OnEnable until it is disabled or destroyed.
 */
#include "platform/flow/state_machine.h"

#include "platform/core/engine_core.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/flow/host_registry.h"

FsmState& StateMachineHost::AddState(std::string name) {
  states.push_back(std::make_unique<FsmState>(*this, std::move(name)));
  if (startState.empty()) startState = states.back()->name();
  return *states.back();
}

FsmState* StateMachineHost::FindState(std::string_view name) const {
  for (const auto& s : states)
    if (s->name() == name) return s.get();
  return nullptr;
}

void StateMachineHost::AddGlobalTransition(std::string eventName, std::string targetState) {
  globals.push_back({std::move(eventName), std::move(targetState)});
}

std::string_view StateMachineHost::activeStateName() const {
  return current ? std::string_view(current->name()) : std::string_view();
}

void StateMachineHost::StartMachine() {
  if (started) return;
  started = true;
  if (startState.empty()) {
    Log::Warn("StateMachineHost {}: no states", fsmName);
    return;
  }
  Queue(true, startState);
  Drain();
}

void StateMachineHost::SendEvent(std::string_view name) {
  if (!isActiveAndEnabled()) return;
  // Starting first lets the start state answer this very event.
  if (!started) StartMachine();
  Queue(false, name);
  Drain();
}

void StateMachineHost::Broadcast(std::string_view name) { Broadcast(EngineCore::Current(), name); }

void StateMachineHost::Broadcast(EngineCore& engine, std::string_view name) {
  HostRegistry<StateMachineHost>::ForEach(engine, [name](StateMachineHost& m) { m.SendEvent(name); });
}

void StateMachineHost::SetState(std::string_view name) {
  // Marking the machine started keeps a later Start from entering the start state over the one
  // chosen here.
  if (!started) started = true;
  Queue(true, name);
  Drain();
}

void StateMachineHost::Queue(bool setState, std::string_view name) { queue.push_back({setState, std::string(name)}); }

void StateMachineHost::Drain() {
  if (busy) return;
  busy = true;
  transitionBudget = MAX_TRANSITIONS_PER_EVENT;
  for (;;) {
    if (queueHead < queue.size()) {
      // Moved out of the queue first, since handling it can add commands and reallocate the
      // vector.
      Command command = std::move(queue[queueHead++]);
      bool moved = command.setState ? GoTo(command.name) : HandleEvent(command.name);
      // Only real moves count: the 1000th in one drain brings the budget to 0 and cuts the chain.
      if (moved && --transitionBudget <= 0) {
        Log::Error("StateMachineHost {}: endless chain of transitions stopped in state {}", fsmName, activeStateName());
        queue.clear();
        queueHead = 0;
        finishedRaised = true;  // do not run the same loop again next frame
        break;
      }
      continue;
    }
    queue.clear();
    queueHead = 0;
    // Reached only with an empty queue, so events the actions sent are handled before FINISHED.
    if (current && !finishedRaised && current->AllFinished()) {
      finishedRaised = true;
      Queue(false, FINISHED);
      continue;
    }
    break;
  }
  busy = false;
}

bool StateMachineHost::HandleEvent(std::string_view name) {
  const std::string* target = current ? current->TargetFor(name) : nullptr;
  if (!target) {
    for (const GlobalTransition& g : globals) {
      if (g.eventName == name) {
        target = &g.target;
        break;
      }
    }
  }
  if (!target) return false;
  return GoTo(*target);
}

bool StateMachineHost::GoTo(std::string_view stateName) {
  FsmState* next = FindState(stateName);
  if (!next) {
    Log::Warn("StateMachineHost {}: no state named {}", fsmName, stateName);
    return false;
  }
  Enter(*next);
  return true;
}

void StateMachineHost::Enter(FsmState& state) {
  if (current) current->Exit();
  current = &state;
  // Cleared on every entry, also when a state is entered again, so that it can raise FINISHED
  // anew. Listeners then run with current already changed but before the new state's Enter.
  finishedRaised = false;
  onStateChanged.Invoke(state.name());
  state.Enter();
}

void StateMachineHost::Start() { StartMachine(); }

StateMachineHost::~StateMachineHost() {
  // Never leave a dangling entry, whatever path took the host down.
  if (registered) HostRegistry<StateMachineHost>::Unregister(this);
}

void StateMachineHost::OnEnable() {
  HostRegistry<StateMachineHost>::Register(core(), this);
  registered = true;
  if (!restartOnEnable || !started) return;
  // Both fields are reset because StartMachine returns early while started is set, and Enter would
  // exit the old state a second time.
  if (current) current->Exit();
  current = nullptr;
  started = false;
  StartMachine();
}

void StateMachineHost::Update() {
  if (!started || !current || busy) return;
  busy = true;
  current->Update();
  busy = false;
  Drain();
}

void StateMachineHost::OnDisable() {
  HostRegistry<StateMachineHost>::Unregister(this);
  registered = false;
}

void StateMachineHost::OnDestroy() {
  if (registered) HostRegistry<StateMachineHost>::Unregister(this);
  registered = false;
}

void StateMachineHost::OnActionFinished(StateAction& /*action*/) {
  // When the last action finishes from a later callback, FINISHED is handled at once; a busy
  // machine checks for it after emptying its queue.
  if (!busy && started) Drain();
}
