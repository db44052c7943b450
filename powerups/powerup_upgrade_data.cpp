/*
 * Carries each asset's settings to the matching component on the rider and triggers it on use.
 * Initialize stores the component's pointer, so it must run before UsePowerup, which does nothing
 * while that pointer is null. The magnet and float components receive their duration at set-up;
 * the speed asset keeps its own and passes it with each boost.
 */
#include "powerups/powerup_upgrade_data.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "powerups/booster.h"
#include "powerups/floater.h"
#include "powerups/magnet_trigger.h"

int PowerupUpgradeData::DurationForLevel(int level) const {
  if (levelsDuration.empty()) return defaultDuration;
  // With {10, 15, 20}, last is 2: level 5 gives 20 and level -1 gives 10. An empty list has to
  // return earlier, since last would be -1 and std::clamp needs a high bound no lower than its low
  // one.
  int last = static_cast<int>(levelsDuration.size()) - 1;
  return levelsDuration[static_cast<size_t>(std::clamp(level, 0, last))];
}

void MagnetPowerup::Initialize(GameObject& player, int level) {
  magnetTrigger = player.GetComponent<MagnetTrigger>();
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

void FloatPowerup::Initialize(GameObject& player, int level) {
  floater = player.GetComponent<Floater>();
  if (!floater) {
    Log::Error("No Floater component found in passed gameobject..");
    return;
  }
  // The values are set first so that they are in place when Floater's own Initialize runs.
  floater->hoverValue = hoverValue;
  floater->transitionSpeed = transitionSpeed;
  floater->duration = static_cast<float>(DurationForLevel(level));
  floater->Initialize();
}

void FloatPowerup::UsePowerup() {
  if (floater) floater->Hover();
}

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
  if (booster) booster->SpeedBoost(static_cast<float>(duration));
}
