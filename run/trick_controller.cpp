#include "run/trick_controller.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/timers.h"
#include "platform/engine/engine.h"

void TrickController::ExecuteTrick() {
  if (!trickData) {
    Log::Error("TrickController on {} has no trick data", gameObject().name());
    return;
  }
  OnTrickStart.Invoke(trickData->inputMapping, trickData->time);
  engine().timers().StartOnce(this, &TrickController::FinishTrick, trickData->time);
}

void TrickController::FinishTrick() {
  if (trickData) onTrickFinished.Invoke(*trickData);
}

// The timer holds this component; it must not fire after it is gone.
void TrickController::OnDestroy() { engine().timers().CancelAll(this); }
