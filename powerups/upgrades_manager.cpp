/*
 * Answers questions about upgrade chains from the store's records. LevelOf is the static way in
 * and goes through the scene's instance. GetCurrentUpgradeLevel also remembers its id in
 * productID, which GetUpgradeLevel later uses for its log lines.
 */
#include "powerups/upgrades_manager.h"

#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/store/store_package.h"

int UpgradesManager::GetCurrentUpgradeLevel(const std::string& id) {
  productID = id;
  return engine().store().GetUpgradeLevel(id);
}

int UpgradesManager::GetUpgradeCount(const std::string& id) const {
  return static_cast<int>(GetAllUpgradesID(id).size());
}

std::string UpgradesManager::GetBaseUpgradeID(const std::string& id) {
  // Just the tail is cut: "x2_magnet_3" gives "x2_magnet", and an id of digits alone gives an
  // empty string.
  std::string base = id;
  while (!base.empty() && (base.back() == '_' || (base.back() >= '0' && base.back() <= '9'))) base.pop_back();
  Log::Info("UpgradesManager | FilteredID: {}", base);
  return base;
}

std::vector<std::string> UpgradesManager::GetAllUpgradesID(const std::string& id) const {
  return engine().store().GetUpgrades(id);
}

void UpgradesManager::GetUpgradeLevel() {
  std::string id = productID;
  Log::Info("Current Upgrade: {}", engine().store().GetCurrentUpgrade(id));
  Log::Info("UpgradeLevel: {}", GetCurrentUpgradeLevel(id));
  Log::Info("Number of Upgrades: {}", GetUpgradeCount(id));
}

int UpgradesManager::LevelOf(const std::string& id) {
  UpgradesManager* manager = Instance();
  return manager ? manager->GetCurrentUpgradeLevel(id) : 0;
}
