/*
 * Switches a collectible's radar with the magnet messages and moves the collectible after a target
 * once MoveToTarget has named one. Start subscribes and reads the current state, after which the
 * messages keep magnetOn up to date for respawns. Update follows the target until it dies or this
 * component is disabled.
 */
#include "powerups/magnet.h"

#include "common/pelka_constants.h"
#include "platform/core/game_object.h"
#include "platform/core/message_bus.h"
#include "platform/core/scene_manager.h"
#include "platform/engine/engine.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"
#include "powerups/magnet_trigger.h"
#include "powerups/radar.h"

void Magnet::Awake() {
  if (!objToMove) objToMove = &transform();
  if (!radar) radar = gameObject().GetComponentInChildren<Radar>(true);
}

void Magnet::Start() {
  MessageBus& bus = engine().messageBus();
  bus.Listen(PelkaConstants::MAGNET_ACTIVATED, this, &Magnet::OnMagnetActivated);
  bus.Listen(PelkaConstants::MAGNET_DEACTIVATED, this, &Magnet::OnMagnetDeactivated);
  listening = true;
  // A collectible first taken from the pool while a magnet runs has missed its start.
  MagnetTrigger* trigger = engine().scenes().FindObjectOfType<MagnetTrigger>();
  magnetOn = trigger && trigger->isActive();
  ApplyMagnetState();
}

void Magnet::OnDestroy() {
  // Only Start subscribes, so an object destroyed before it has nothing to undo.
  if (!listening) return;
  MessageBus& bus = engine().messageBus();
  bus.StopListening(PelkaConstants::MAGNET_ACTIVATED, this, &Magnet::OnMagnetActivated);
  bus.StopListening(PelkaConstants::MAGNET_DEACTIVATED, this, &Magnet::OnMagnetDeactivated);
}

void Magnet::OnSpawned() {
  // Started ones know the magnet's state from the messages; a first spawn learns it in Start.
  if (listening) ApplyMagnetState();
}

void Magnet::ApplyMagnetState() {
  if (!radar) return;
  if (magnetOn)
    radar->StartDetection();
  else
    radar->StopDetection();
}

void Magnet::OnMagnetActivated(const Message&) {
  magnetOn = true;
  if (radar) radar->StartDetection();
}

void Magnet::OnMagnetDeactivated(const Message&) {
  magnetOn = false;
  if (radar) radar->StopDetection();
}

void Magnet::MoveToTarget(Transform& newTarget) {
  target = &newTarget;
  // The token lets Update notice that the target's object is gone without touching the raw
  // pointer.
  targetLife = newTarget.gameObject().lifeToken();
}

void Magnet::Update() {
  if (!target || !objToMove) return;
  // Has to be checked before target is dereferenced below, as the rider may have been destroyed
  // since the last frame.
  if (targetLife.expired()) {
    target = nullptr;
    return;
  }
  // Issued again each frame because the position passed is the target's place at this moment, and
  // the target keeps moving.
  TransformTweens::Move(engine().tweens(), *objToMove, target->position(), MOVE_SECONDS).SetEase(EaseType::Linear);
}

void Magnet::OnDisable() {
  // Forgetting the target keeps a pooled collectible from resuming an old chase when it is reused,
  // and ending its tweens stops a move already under way.
  target = nullptr;
  if (objToMove) engine().tweens().KillLinked(objToMove->gameObject().lifeToken());
}
