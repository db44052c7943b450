// The float's asset: the hover height and rise time, and this level's duration, handed to the
// rider's Floater.
#pragma once

#include "powerups/powerup_upgrade_data.h"

class Floater;

class FloatPowerup : public PowerupUpgradeData {
 public:
  FloatPowerup() { powerupType = PowerupType::Float; }

  float hoverValue = 2;
  float transitionSpeed = 0.5f;
  Floater* floater = nullptr;

  void Initialize(GameObject& player, int level) override;
  void UsePowerup() override;
};
