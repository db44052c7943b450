/*
 * Looks up the rider's MagnetTrigger and gives it the level's duration, so Initialize must come
 * before UsePowerup.
 */
#include "powerups/magnet_powerup.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "powerups/magnet_trigger.h"

void MagnetPowerup::Initialize(GameObject& player, int level) {
  magnetTrigger = player.GetComponent<MagnetTrigger>();
  // The pointer stays null in this case, and UsePowerup then does nothing.
  if (!magnetTrigger) {
    Log::Error("No MagnetTrigger component found in passed gameobject..");
    return;
  }
  magnetTrigger->magnetDuration = static_cast<float>(DurationForLevel(level));
  Log::Info("Magnet: {}", magnetTrigger->magnetDuration);
}

void MagnetPowerup::UsePowerup() {
  if (magnetTrigger) magnetTrigger->ActivateMagnet();
}
