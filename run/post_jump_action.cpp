#include "run/post_jump_action.h"

#include "platform/engine/engine.h"
#include "platform/core/message_bus.h"
#include "run/combo_tracker.h"
#include "common/pelka_constants.h"

void PostJumpAction::OnExecute() {
  if (ComboTracker* tracker = comboTracker.value()) {
    tracker->ApplyScore();
    onComboBoost.Invoke(tracker->GetBoostDuration());
    tracker->FlushComboQueue();
  }
  engine().messageBus().Publish(PelkaConstants::HIDE_TRICK, this);
  EndAction(true);
}
