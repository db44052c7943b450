/*
 * Subscribes to the enter and exit events of the CollisionHandler on the same object and logs each
 * one.
 */
#include "run/elevated_ground_handler.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "run/collision_handler.h"

void ElevatedGroundHandler::Awake() {
  collisionHandler = GetComponent<CollisionHandler>();
  // Without a handler there is nothing to hear, and OnDestroy has nothing to undo.
  if (!collisionHandler) return;
  // The token lets OnDestroy tell whether the handler still exists before it touches the raw
  // pointer.
  handlerLife = collisionHandler->lifeToken();
  collisionHandler->onCollision.Add(this, &ElevatedGroundHandler::OnElevatedGroundEnter);
  collisionHandler->onCollisionExit.Add(this, &ElevatedGroundHandler::OnElevatedGroundExit);
}

void ElevatedGroundHandler::OnDestroy() {
  // The handler may have gone first; its events went with it.
  if (!collisionHandler || handlerLife.expired()) return;
  collisionHandler->onCollision.Remove(this, &ElevatedGroundHandler::OnElevatedGroundEnter);
  collisionHandler->onCollisionExit.Remove(this, &ElevatedGroundHandler::OnElevatedGroundExit);
  collisionHandler = nullptr;
}

void ElevatedGroundHandler::OnElevatedGroundEnter() { Log::Info("Elevated ground entered"); }
void ElevatedGroundHandler::OnElevatedGroundExit() { Log::Info("Elevated ground exit"); }
