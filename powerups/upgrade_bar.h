// The row of bars on a shop item view that shows a powerup's upgrade level: one bar per upgrade of
// the chain, lit up to the level bought.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/pool/spawn_pool.h"

class UpgradeBar : public Component {
 public:
  // Shown when the bar is lit.
  GameObject* foreground = nullptr;
  bool isOn = false;

  void SetState(bool on);
};

class UpgradeBarSpawner : public Component {
 public:
  std::string productID;
  // One bar's template; its root carries an UpgradeBar.
  SpawnTemplate bar;
  std::vector<UpgradeBar*> bars;
  int size = 0;
  int currUpgrade = 0;
  bool initialized = false;
  SpawnPool* myPool = nullptr;

  void OnDisable() override;

  void Init(const std::string& productID);
  void Spawn();
  void UpdateBarInfo();
  void Despawn();
  void UpdateBarDisplay();
  void UpgradeCompleteDisplay();
  void SetProductID(const std::string& id);

 private:
  UpgradeBar* SpawnBar(bool on);
};
