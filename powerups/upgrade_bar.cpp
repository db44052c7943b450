/*
 * Draws a product's upgrade level as a row of pooled bars. Init fixes the base product on its
 * first call, then Spawn reads the chain's size and level and builds the row. UpdateBarDisplay
 * relights the same bars, while UpgradeCompleteDisplay rebuilds the row fully lit.
 */
#include "powerups/upgrade_bar.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/store/store_package.h"
#include "powerups/upgrades_manager.h"

void UpgradeBar::SetState(bool on) {
  isOn = on;
  if (foreground) foreground->SetActive(on);
}

void UpgradeBarSpawner::OnDisable() {
  bars.clear();
  Despawn();
}

void UpgradeBarSpawner::Init(const std::string& id) {
  // Later calls keep the first product, whatever id they pass, but still rebuild the row.
  if (!initialized) SetProductID(id);
  Spawn();
  initialized = true;
}

void UpgradeBarSpawner::SetProductID(const std::string& id) { productID = UpgradesManager::GetBaseUpgradeID(id); }

void UpgradeBarSpawner::UpdateBarInfo() {
  UpgradesManager* manager = UpgradesManager::Instance();
  if (!manager) return;
  size = manager->GetUpgradeCount(productID);
  currUpgrade = manager->GetCurrentUpgradeLevel(productID);
}

// Gives null, and adds nothing to bars, when there is no pool or the spawned object has no
// UpgradeBar.
UpgradeBar* UpgradeBarSpawner::SpawnBar(bool on) {
  GameObject* o = myPool ? myPool->Spawn(bar, &gameObject()) : nullptr;
  UpgradeBar* b = o ? o->GetComponent<UpgradeBar>() : nullptr;
  if (!b) return nullptr;
  b->SetState(on);
  bars.push_back(b);
  return b;
}

void UpgradeBarSpawner::Spawn() {
  UpdateBarInfo();
  Despawn();
  bars.clear();
  for (int i = 0; i < size; ++i) {
    // With size 3 and level 2, bars 0 and 1 are lit and bar 2 is not.
    SpawnBar(i < currUpgrade);
    Log::Info("Current Upgrade {}", currUpgrade);
  }
}

void UpgradeBarSpawner::Despawn() {
  if (myPool) myPool->DespawnAll();
}

void UpgradeBarSpawner::UpdateBarDisplay() {
  const StoreProduct* product = engine().store().Product(productID);
  // The product moves on first, so the level below is read for the new id.
  if (product && !product->requirement.nextId.empty()) productID = product->requirement.nextId;
  if (UpgradesManager* manager = UpgradesManager::Instance()) currUpgrade = manager->GetCurrentUpgradeLevel(productID);
  for (std::size_t i = 0; i < bars.size(); ++i) bars[i]->SetState(static_cast<int>(i) < currUpgrade);
}

void UpgradeBarSpawner::UpgradeCompleteDisplay() {
  Despawn();
  bars.clear();
  for (int i = 0; i < size; ++i) SpawnBar(true);
}
