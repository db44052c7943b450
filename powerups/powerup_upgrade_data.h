// A powerup's tuning asset (how long it lasts at each upgrade level, and how it is set up on the rider
// and used) and its three kinds: magnet, float and speed.
#pragma once

#include <string>
#include <vector>

#include "common/powerup_type.h"

class Booster;
class Floater;
class GameObject;
class MagnetTrigger;

// Durations by level: levelsDuration[L] is the duration in seconds at upgrade level L, from
// level 0 (nothing bought) to the highest, so levelsDuration[0] equals defaultDuration. The effect
// and the heads-up timer both read DurationForLevel, so what the player sees always matches the effect.

class PowerupUpgradeData {
 public:
  virtual ~PowerupUpgradeData() = default;

  PowerupType powerupType = PowerupType::Magnet;
  int defaultDuration = 0;
  std::vector<int> levelsDuration;
  std::string productID;

  // Finds the effect on the rider and gives it this level's duration.
  virtual void Initialize(GameObject& player, int level) = 0;
  virtual void UsePowerup() = 0;

  // levelsDuration[level]; defaultDuration when the list is empty; a level beyond the list keeps the
  // last (highest) entry and a negative one reads level 0.
  int DurationForLevel(int level) const;
};

// The magnet's asset: sets the rider's magnet duration and switches the magnet on.

class MagnetPowerup : public PowerupUpgradeData {
 public:
  MagnetPowerup() { powerupType = PowerupType::Magnet; }

  MagnetTrigger* magnetTrigger = nullptr;

  void Initialize(GameObject& player, int level) override;
  void UsePowerup() override;
};

// The float's asset: the hover height and rise time, and this level's duration, handed to the
// rider's Floater.

class FloatPowerup : public PowerupUpgradeData {
 public:
  FloatPowerup() { powerupType = PowerupType::Float; }

  float hoverValue = 2;
  float transitionSpeed = 0.5f;
  Floater* floater = nullptr;

  void Initialize(GameObject& player, int level) override;
  void UsePowerup() override;
};

// The speed boost's asset: the boost speed and ramp time for the rider's Booster, and this level's
// duration of each boost.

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
