/*
 * Filters collider entries by layer and publishes the configured event on the message bus, keeping
 * no state between entries.
 */
#include "track/environment_trigger.h"

#include "common/pelka_constants.h"
#include "platform/core/game_object.h"
#include "platform/core/message_bus.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"

void EnvironmentTrigger::OnTriggerEnter(Collider& other) {
  if (other.gameObject().layer() != ENVIRONMENT_LAYER) return;
  DispatchTrigger();
}

// Does no layer check of its own, so a direct call reports the event whatever set it off.
void EnvironmentTrigger::DispatchTrigger() {
  engine().messageBus().Publish(PelkaConstants::ENVIRONMENT_TRIGGER, this, EnvironmentEventData(eventType));
}
