/*
 * Copies the asset's settings and the level's duration to the rider's Floater, which UsePowerup
 * then flips.
 */
#include "powerups/float_powerup.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "powerups/floater.h"

void FloatPowerup::Initialize(GameObject& player, int level) {
  floater = player.GetComponent<Floater>();
  if (!floater) {
    Log::Error("No Floater component found in passed gameobject..");
    return;
  }
  floater->hoverValue = hoverValue;
  floater->transitionSpeed = transitionSpeed;
  floater->duration = static_cast<float>(DurationForLevel(level));
  // Must follow the hoverValue assignment, because the Floater builds its raised offset from that
  // value here.
  floater->Initialize();
}

void FloatPowerup::UsePowerup() {
  if (floater) floater->Hover();
}
