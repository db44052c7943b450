// A coin's (or coin bag's) side of being picked up: adds its value to the run's coin counters.
#pragma once

#include "platform/core/component.h"
#include "platform/pool/killable_listener.h"
#include "scenes/run_counters_finder.h"

class CoinPickup : public Component, public KillableListener {
 public:
  int value = 1;

  void OnTakingDamage(int, Killable*) override {
    if (RunCounters* counters = finder.Get(gameObject())) counters->AddCoins(value);
  }

 private:
  RunCountersFinder finder;
};
