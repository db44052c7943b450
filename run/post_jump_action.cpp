#include "run/post_jump_action.h"

#include "platform/engine.h"
#include "platform/message_bus.h"
#include "powerups/booster.h"
#include "run/combo_tracker.h"
#include "run/pelka_constants.h"

void PostJumpAction::OnExecute() {
  if (ComboTracker* tracker = comboTracker.value()) {
    tracker->ApplyScore();
    if (Booster* boost = booster.value()) boost->SpeedBoost(tracker->GetBoostDuration());
    tracker->FlushComboQueue();
  }
  engine().messageBus().Publish(PelkaConstants::HIDE_TRICK, this);
  EndAction(true);
}
