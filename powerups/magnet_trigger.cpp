/*
 * Holds the magnet's running state: activation sets it, publishes the start and sets a timer,
 * whose OnEnd clears it and publishes the end.
 */
#include "powerups/magnet_trigger.h"

#include "common/pelka_constants.h"
#include "platform/core/log.h"
#include "platform/core/message_bus.h"
#include "platform/core/timers.h"
#include "platform/engine/engine.h"

void MagnetTrigger::OnDestroy() { engine().timers().CancelAll(this); }

void MagnetTrigger::ActivateMagnet() {
  if (!(magnetDuration > 0)) {
    Log::Warn("MagnetTrigger: magnet duration {} is not positive; magnet not started", magnetDuration);
    return;
  }
  // Set before publishing, so code that asks isActive while handling the message already sees the
  // magnet running; OnEnd clears it first likewise.
  active = true;
  engine().messageBus().Publish(PelkaConstants::MAGNET_ACTIVATED, this);
  engine().timers().StartOnce(this, &MagnetTrigger::OnEnd, magnetDuration);
  OnMagnetStart.Invoke();
}

void MagnetTrigger::OnEnd() {
  active = false;
  MessageBus& bus = engine().messageBus();
  bus.Publish(PelkaConstants::POWERUP_DEACTIVATED);
  bus.Publish(PelkaConstants::MAGNET_DEACTIVATED, this);
  OnMagnetEnd.Invoke();
}
