// The speed boost's asset: the boost speed and ramp time for the rider's Booster, and this level's
// duration of each boost.
#pragma once

#include "powerups/powerup_upgrade_data.h"

class Booster;

class SpeedPowerup : public PowerupUpgradeData {
 public:
  SpeedPowerup() { powerupType = PowerupType::Speed; }

  float maxSpeed = 20;
  float accelerationTime = 0.5f;
  Booster* booster = nullptr;
  int duration = 0;

  void Initialize(GameObject& player, int level) override;
  void UsePowerup() override;
};
