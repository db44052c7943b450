#include "run/trigger_handler.h"

#include "common/pelka_layers.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_layers.h"

void TriggerHandler::OnTriggerEnter(Collider& other) {
  if (other.gameObject().layer() != PelkaLayers::NameToLayer(layerName)) return;
  onTrigger.Invoke();
}
