// Reports the run's coin and high-five counts to mission goals every frame while they ask for it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"

class WorldVariable;

class ScoreTracker : public Component {
 public:
  // "CoinsCollected" and "HighFive", looked up when the component wakes.
  WorldVariable* coin = nullptr;
  WorldVariable* highFives = nullptr;
  bool trackCoin = false;
  bool trackHighFive = false;
  Event<int> onCoinUpdate;
  Event<int> onHighFiveUpdate;

  void Awake() override;
  void Update() override;

  void ToggleCoinTracking(bool value) { trackCoin = value; }
  void ToggleHighFiveTracking(bool value) { trackHighFive = value; }
};
