#include "run/show_result_star_action.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/flow/state_machine.h"
#include "run/result_star.h"

namespace BraceUI {

void ShowResultStarAction::OnEnter() {
  GameObject* object = starTweener.value();
  ResultStar* star = object ? object->GetComponent<ResultStar>() : nullptr;
  if (!star) {
    // Treated like a star that was not earned, so the flow does not stall on a wiring mistake.
    Log::Warn("ShowResultStarAction: no ResultStar on {}", object ? object->name() : "(none)");
    if (!onCompleteEvent.empty())
      SendEvent(onCompleteEvent);
    else if (finishImmediately)
      Finish();
    return;
  }
  if (onCompleteEvent.empty()) {
    star->Show();
    if (finishImmediately) Finish();
    return;
  }
  waiting = true;
  star->Show([this, machine = fsm().lifeToken()] {
    if (!machine.expired()) OnStarShown();
  });
}

void ShowResultStarAction::OnExit() { waiting = false; }

void ShowResultStarAction::OnStarShown() {
  if (!waiting) return;
  waiting = false;
  SendEvent(onCompleteEvent);
}

}  // namespace BraceUI
