/*
 * Sets the time scale and physics step together, then ends at once.
 */
#include "run/time_scaler_action.h"

#include "platform/engine/engine.h"

void TimeScalerAction::OnExecute() {
  Time& time = engine().time();
  time.SetTimeScale(timeScale);
  time.fixedDeltaTime = timeScale * BASE_FIXED_STEP;
  EndAction(true);
}
