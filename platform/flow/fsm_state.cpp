/*
 * Runs a state's actions in the order they were added and finds transition targets by event name.
 */
#include "platform/flow/fsm_state.h"

#include "platform/flow/state_machine.h"

StateAction& FsmState::AddAction(std::unique_ptr<StateAction> action) {
  action->AttachTo(*machine);
  actionList.push_back(std::move(action));
  return *actionList.back();
}

FsmState& FsmState::AddTransition(std::string eventName, std::string targetState) {
  transitions.push_back({std::move(eventName), std::move(targetState)});
  return *this;
}

const std::string* FsmState::TargetFor(std::string_view eventName) const {
  for (const Transition& t : transitions)
    if (t.eventName == eventName) return &t.target;
  return nullptr;
}

// A state without actions counts as finished.
bool FsmState::AllFinished() const {
  for (const auto& a : actionList)
    if (!a->finished()) return false;
  return true;
}

void FsmState::Enter() {
  // Resets the whole list before any OnEnter, so no action sees another's leftover state from the
  // previous visit.
  for (auto& a : actionList) a->Reset();
  for (size_t i = 0; i < actionList.size(); ++i) actionList[i]->OnEnter();
}

void FsmState::Update() {
  // Indexing stays valid if a callback adds an action and the vector reallocates.
  for (size_t i = 0; i < actionList.size(); ++i) {
    StateAction& a = *actionList[i];
    if (!a.finished()) a.OnUpdate();
  }
}

void FsmState::Exit() {
  // Finished actions get OnExit too.
  for (size_t i = 0; i < actionList.size(); ++i) actionList[i]->OnExit();
}
