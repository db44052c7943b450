// One heads-up countdown of a powerup: a bar that starts full at the powerup's duration for its
// upgrade level and loses one step a second, hiding itself at 0.
#pragma once

#include <string>

#include "platform/core/component.h"

class PowerupUpgradeData;
class UiBar;

class PowerupTimer : public Component {
 public:
  UiBar* energyBar = nullptr;
  PowerupUpgradeData* powerupData = nullptr;
  std::string productId;
  int seconds = 0;
  int powerupLevel = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Seconds = the duration the effect also uses at this level (PowerupUpgradeData::DurationForLevel).
  void StartTimer();
  void Countdown();

 private:
  void ReadLevel();
  void HideTimer();
  bool levelRead = false;
};
