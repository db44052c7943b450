/*
 * Gathers the store's state under "store" in the summary and the powerup times under
 * "powerupDurations". Funds and owned items come from the store, consumable counts from the world
 * variables, and upgrade levels through the scene's powerup controller. With no controller, levels
 * already in the summary are carried over and the durations are left alone, so a caller that wants
 * them kept passes in the last run's summary.
 */
#include "autopilot/store_summary.h"

#include "common/powerup_type.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/storage/world_variable.h"
#include "platform/storage/world_variable_store.h"
#include "platform/store/store_package.h"
#include "powerups/powerup_controller.h"
#include "powerups/powerup_upgrade_data.h"
#include "powerups/upgrades_manager.h"

void WriteStoreSummary(Engine& engine, Scene& scene, nlohmann::json& s) {
  StorePackage& store = engine.store();
  nlohmann::json out;
  out["coins"] = store.GetFunds("coins");
  out["gems"] = store.GetFunds("gems");
  out["purchased"] = store.Purchased();
  out["equipped"] = nlohmann::json::object();
  out["consumables"] = nlohmann::json::object();
  for (const StoreGroup& group : store.Catalogue().groups) {
    std::vector<std::string> selected = store.SelectedIn(group.name);
    // Only groups with a default item are listed, and of several selected items just the first.
    if (!group.defaultItem.empty() && !selected.empty()) out["equipped"][group.name] = selected.front();
    for (const StoreProduct& p : group.products) {
      if (p.type != StoreProduct::VIRTUAL_CONSUMABLE) continue;
      // The variable's name is the id up to its first '_': "board_5" and "board_20" both report
      // "board". Without a '_' the whole id is used.
      std::string item = p.id.substr(0, p.id.find('_'));
      WorldVariable* count = engine.worldVariables().Find(item);
      out["consumables"][item] = count ? count->Value() : 0;
    }
  }
  PowerupController* controller = scene.FindObjectOfType<PowerupController>(true);
  // Upgrade levels are read where a run has its powerups; a menu keeps what the last run showed.
  if (!controller && s.contains("store") && s["store"].contains("upgrades")) {
    out["upgrades"] = s["store"]["upgrades"];
    s["store"] = out;
    return;
  }
  out["upgrades"] = nlohmann::json::object();
  nlohmann::json durations = nlohmann::json::object();
  for (std::size_t i = 0; i < POWERUP_TYPE_COUNT; ++i) {
    auto type = static_cast<PowerupType>(i);
    const PowerupUpgradeData* asset = controller ? controller->Find(type) : nullptr;
    // A type without upgrade data is left out, not listed as level 0.
    if (!asset) continue;
    std::string name(PowerupTypeName(type));
    int level = UpgradesManager::LevelOf(asset->productID);
    out["upgrades"][name] = level;
    durations[name] = asset->DurationForLevel(level);
  }
  s["store"] = out;
  s["powerupDurations"] = durations;
}
