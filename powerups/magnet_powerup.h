// The magnet's asset: sets the rider's magnet duration and switches the magnet on.
#pragma once

#include "powerups/powerup_upgrade_data.h"

class MagnetTrigger;

class MagnetPowerup : public PowerupUpgradeData {
 public:
  MagnetPowerup() { powerupType = PowerupType::Magnet; }

  MagnetTrigger* magnetTrigger = nullptr;

  void Initialize(GameObject& player, int level) override;
  void UsePowerup() override;
};
