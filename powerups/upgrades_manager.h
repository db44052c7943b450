// Turns the store's purchase records into a powerup's upgrade level: the level is the position of the
// last bought upgrade in the product's upgrade chain (0 when none is bought).
#pragma once

#include <string>
#include <vector>

#include "ui/singleton.h"

class UpgradesManager : public BraceUI::Singleton<UpgradesManager> {
 public:
  // The product last asked about.
  std::string productID;

  int GetCurrentUpgradeLevel(const std::string& productID);
  // Number of upgrade products in the chain after `productID`.
  int GetUpgradeCount(const std::string& productID) const;
  // `productID` without its trailing digits and underscores ("magnet_2" gives "magnet").
  static std::string GetBaseUpgradeID(const std::string& productID);
  std::vector<std::string> GetAllUpgradesID(const std::string& productID) const;
  // Logs the current upgrade, the level and the count of `productID`.
  void GetUpgradeLevel();

  // The level through the scene's instance; 0 when there is none (no engine, or quitting).
  static int LevelOf(const std::string& productID);
};
