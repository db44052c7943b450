/*
 * Publishes its trick as GLOBAL_TRICK, the message ComboTracker listens for, so it needs no
 * reference to the tracker.
 */
#include "run/environment_trick.h"

#include "common/pelka_constants.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/message_bus.h"
#include "platform/engine/engine.h"

void EnvironmentTrick::TriggerEnvironmentalTrick() {
  if (!trickData) {
    Log::Error("EnvironmentTrick on {} has no trick data", gameObject().name());
    return;
  }
  engine().messageBus().Publish(PelkaConstants::GLOBAL_TRICK, this, MessageData::Pointer(trickData));
}
