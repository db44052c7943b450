/*
 * Compares the entering collider's layer with the configured one and forwards a match as an event.
 */
#include "run/trigger_handler.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_layers.h"

void TriggerHandler::OnTriggerEnter(Collider& other) {
  if (other.gameObject().layer() != layerName.layer()) return;
  onTrigger.Invoke();
}
