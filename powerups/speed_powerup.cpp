/*
 * Hands the boost speed and ramp time to the rider's Booster and keeps the level's duration for
 * later boosts.
 */
#include "powerups/speed_powerup.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "powerups/booster.h"

void SpeedPowerup::Initialize(GameObject& player, int level) {
  booster = player.GetComponent<Booster>();
  if (!booster) {
    Log::Error("No Booster component found in passed gameobject..");
    return;
  }
  booster->maxSpeed = maxSpeed;
  booster->accelerationSpeed = accelerationTime;
  duration = DurationForLevel(level);
  Log::Info("Speed duration: {}", duration);
}

void SpeedPowerup::UsePowerup() {
  // The pointer is null when Initialize found no Booster; the boost is then skipped.
  if (booster) booster->SpeedBoost(static_cast<float>(duration));
}
