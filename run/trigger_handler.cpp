#include "run/trigger_handler.h"

#include "platform/collider.h"
#include "platform/game_object.h"
#include "platform/physics_layers.h"

void TriggerHandler::OnTriggerEnter(Collider& other) {
  if (other.gameObject().layer() != PhysicsLayers::NameToLayer(layerName)) return;
  onTrigger.Invoke();
}
