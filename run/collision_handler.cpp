/*
 * Filters the object's collision callbacks by layer and passes matches on as events without
 * arguments.
 */
#include "run/collision_handler.h"

#include "platform/core/game_object.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_layers.h"

void CollisionHandler::OnCollisionEnter(const Collision& collision) {
  if (IsOnLayer(collision)) onCollision.Invoke();
}

void CollisionHandler::OnCollisionExit(const Collision& collision) {
  if (IsOnLayer(collision)) onCollisionExit.Invoke();
}

bool CollisionHandler::IsOnLayer(const Collision& collision) {
  // A collision without a game object matches no layer, so neither event fires.
  return collision.gameObject && collision.gameObject->layer() == layerName.layer();
}
