#include "powerups/upgrades_manager.h"

int UpgradesManager::GetCurrentUpgradeLevel(const std::string& id) {
  productID = id;
  return 0;
}

int UpgradesManager::LevelOf(const std::string& id) {
  UpgradesManager* manager = Instance();
  return manager ? manager->GetCurrentUpgradeLevel(id) : 0;
}
