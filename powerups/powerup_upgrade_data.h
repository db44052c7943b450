// A powerup's tuning asset: how long it lasts at each upgrade level, and how it is set up on the rider
// and used. Durations by level: levelsDuration[L] is the duration in seconds at upgrade level L, from
// level 0 (nothing bought) to the highest, so levelsDuration[0] equals defaultDuration. The effect
// and the heads-up timer both read DurationForLevel, so what the player sees always matches the effect.
#pragma once

#include <string>
#include <vector>

#include "common/powerup_type.h"

class GameObject;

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
