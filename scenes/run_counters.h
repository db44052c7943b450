// The run's counters that the pickups and the track feed: coins ("CoinsCollected" and the "coins"
// funds), high fives ("HighFive") and gaps cleared ("GapsJumped", on the "GapJump" environment event).
#pragma once

#include "platform/core/component.h"

class WorldVariable;
struct GameSceneParts;
struct Message;

class RunCounters final : public Component {
 public:
  static constexpr const char* COINS_COLLECTED = "CoinsCollected";
  static constexpr const char* COINS = "coins";
  static constexpr const char* HIGH_FIVE = "HighFive";
  static constexpr const char* GAPS_JUMPED = "GapsJumped";

  int coinsThisRun = 0;
  int highFives = 0;
  int gapsJumped = 0;

  void Awake() override;
  void OnDestroy() override;

  void AddCoins(int amount);
  void AddHighFive();
  void OnEnvironmentEvent(const Message& message);

 private:
  static void Add(WorldVariable* variable, int amount);

  WorldVariable* coinsCollected = nullptr;
  WorldVariable* coins = nullptr;
  WorldVariable* highFive = nullptr;
  WorldVariable* gaps = nullptr;
};

// Adds the counters to the run scene (call once while building it).
RunCounters& AddRunCounters(GameSceneParts& parts);
