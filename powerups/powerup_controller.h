// Maps each powerup to its effect once per scene and runs the effect when a pickup announces it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "common/powerup_type.h"
#include "platform/core/component.h"
#include "powerups/powerup_upgrade_data.h"

class GameObject;
struct Message;

class PowerupController : public Component {
 public:
  // One asset per type; the controller owns them for the scene's life.
  std::vector<std::unique_ptr<PowerupUpgradeData>> powerups;
  GameObject* player = nullptr;
  std::map<PowerupType, std::function<void()>> powerupMap;

  void Awake() override;
  void OnDestroy() override;

  // Once: reads each asset's upgrade level and initialises it on the player. Later calls do nothing,
  // so the levels read at the first call hold until the scene loads again.
  void MapPowerups();
  void OnPowerupActivated(const Message& message);

  PowerupUpgradeData* Find(PowerupType type) const;
};
