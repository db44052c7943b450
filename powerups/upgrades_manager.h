// Turns the store's purchase records into a powerup's upgrade level. For now every powerup is at
// level 0; the shop completes the lookup from the store's upgrade chains.
#pragma once

#include <string>

#include "ui/singleton.h"

class UpgradesManager : public BraceUI::Singleton<UpgradesManager> {
 public:
  // The product last asked about.
  std::string productID;

  int GetCurrentUpgradeLevel(const std::string& productID);

  // The level through the scene's instance; 0 when there is none (no engine, or quitting).
  static int LevelOf(const std::string& productID);
};
