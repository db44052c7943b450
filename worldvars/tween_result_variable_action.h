// State action: starts a results number's count-up and, when asked, reports its end as an event.
#pragma once

#include <string>

#include "platform/flow/fsm_variables.h"
#include "platform/flow/state_action.h"

class GameObject;

namespace BraceUI {

// Never finishes by itself; the state is left through the completion event or other transitions.
class TweenResultVariableAction : public StateAction {
 public:
  // The object holding the WorldVariableResultInt.
  FsmVar<GameObject*> resultVariableTweener;
  // Sent to this machine when the count-up completes; empty sends nothing.
  std::string onCompleteEvent;

  void OnEnter() override;
  void OnExit() override;

 private:
  void OnTweenComplete();

  // A count-up finishing after the state was left must not move the machine.
  bool waiting = false;
};

}  // namespace BraceUI
