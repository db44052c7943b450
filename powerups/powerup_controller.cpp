/*
 * Turns powerup messages into effects in two stages. MapPowerups sets each asset up on the player
 * and stores a callback under its type; a message's text is then parsed to a type and that
 * callback is run. Messages that arrive before mapping find an empty map, and are logged and
 * dropped.
 */
#include "powerups/powerup_controller.h"

#include "common/pelka_constants.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/message_bus.h"
#include "platform/engine/engine.h"
#include "powerups/upgrades_manager.h"

void PowerupController::Awake() {
  engine().messageBus().Listen(PelkaConstants::POWERUP_ACTIVATED, this, &PowerupController::OnPowerupActivated);
}

void PowerupController::OnDestroy() {
  engine().messageBus().StopListening(PelkaConstants::POWERUP_ACTIVATED, this, &PowerupController::OnPowerupActivated);
}

void PowerupController::MapPowerups() {
  if (!powerupMap.empty()) return;
  if (!player) {
    Log::Error("PowerupController: no player to set the powerups up on");
    // Returning with the map still empty lets a later call try again once a player is set.
    return;
  }
  for (const auto& asset : powerups) {
    if (!asset) continue;
    if (powerupMap.contains(asset->powerupType)) {
      Log::Error("PowerupController: {} is listed twice; the first asset is used", PowerupTypeName(asset->powerupType));
      continue;
    }
    int level = UpgradesManager::LevelOf(asset->productID);
    asset->Initialize(*player, level);
    // The callback holds a bare pointer, so the asset must stay in powerups as long as the map is
    // used.
    PowerupUpgradeData* data = asset.get();
    powerupMap[asset->powerupType] = [data] { data->UsePowerup(); };
  }
}

void PowerupController::OnPowerupActivated(const Message& message) {
  std::string name = message.data.Text();
  std::optional<PowerupType> type = ParsePowerupType(name);
  if (!type) {
    Log::Error("PowerupController: unknown powerup {}", name);
    return;
  }
  auto it = powerupMap.find(*type);
  if (it == powerupMap.end()) {
    Log::Error("PowerupController: no asset for powerup {}", name);
    return;
  }
  it->second();
}

// Searches the assets, not the map, so it also works before MapPowerups.
PowerupUpgradeData* PowerupController::Find(PowerupType type) const {
  for (const auto& asset : powerups)
    if (asset && asset->powerupType == type) return asset.get();
  return nullptr;
}
