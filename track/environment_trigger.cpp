#include "track/environment_trigger.h"

#include "platform/collider.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/message_bus.h"
#include "run/pelka_constants.h"

void EnvironmentTrigger::OnTriggerEnter(Collider& other) {
  if (other.gameObject().layer() != ENVIRONMENT_LAYER) return;
  DispatchTrigger();
}

void EnvironmentTrigger::DispatchTrigger() {
  engine().messageBus().Publish(PelkaConstants::ENVIRONMENT_TRIGGER, this, EnvironmentEventData(eventType));
}
