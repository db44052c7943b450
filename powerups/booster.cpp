/*
 * Runs one timed speed boost: SpeedBoost raises the accelerator's speed and sets a timer, and
 * OnEnd announces the end and restores the default speed.
 */
#include "powerups/booster.h"

#include "common/pelka_constants.h"
#include "platform/core/game_object.h"
#include "platform/core/message_bus.h"
#include "platform/core/timers.h"
#include "platform/engine/engine.h"
#include "run/accelerator.h"

void Booster::Awake() {
  if (!accelerator) accelerator = GetComponent<Accelerator>();
}

void Booster::OnDestroy() { engine().timers().CancelAll(this); }

void Booster::SpeedBoost(float duration) {
  // No boost time (a combo without boosting tricks): no boost. A negative time would never end.
  if (!(duration > 0)) return;
  Timers& timers = engine().timers();
  // The earlier end must go first: a 3 s boost renewed after 2 s would otherwise be cut off 1 s
  // into the new one.
  if (isBoosting) timers.Cancel(this, &Booster::OnEnd);
  isBoosting = true;
  onSpeedBoostStart.Invoke();
  if (accelerator) accelerator->ChangeSpeed(maxSpeed, accelerationSpeed);
  timers.StartOnce(this, &Booster::OnEnd, duration);
}

void Booster::OnEnd() {
  isBoosting = false;
  engine().messageBus().Publish(PelkaConstants::POWERUP_DEACTIVATED);
  onSpeedBoostEnd.Invoke();
  if (accelerator) accelerator->DoDefaultSpeed();
}
