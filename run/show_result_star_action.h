// State action: shows one results star and, when asked, reports when it has appeared (or at once
// for a star that was not earned).
#pragma once

#include <string>

#include "platform/flow/fsm_variables.h"
#include "platform/flow/state_action.h"

class GameObject;

namespace BraceUI {

class ShowResultStarAction : public StateAction {
 public:
  // The star's object (holding its ResultStar).
  FsmVar<GameObject*> starTweener;
  // Sent to this machine once the star has shown; with it set the action never finishes by itself.
  std::string onCompleteEvent;
  bool finishImmediately = false;

  void OnEnter() override;
  void OnExit() override;

 private:
  void OnStarShown();

  // A star finishing its animation after the state was left must not move the machine.
  bool waiting = false;
};

}  // namespace BraceUI
