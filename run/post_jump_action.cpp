/*
 * Settles the combo in one call and ends the task.
 */
#include "run/post_jump_action.h"

#include "common/pelka_constants.h"
#include "platform/core/message_bus.h"
#include "platform/engine/engine.h"
#include "run/combo_tracker.h"

void PostJumpAction::OnExecute() {
  if (ComboTracker* tracker = comboTracker.value()) {
    tracker->ApplyScore();
    onComboBoost.Invoke(tracker->GetBoostDuration());
    // Flushed last, because the score and the boost time are taken from the combo's tricks.
    tracker->FlushComboQueue();
  }
  engine().messageBus().Publish(PelkaConstants::HIDE_TRICK, this);
  EndAction(true);
}
