// Finds the run scene's RunCounters once and keeps it while it lives (for pooled pickups and bikers,
// which are built before they know the scene's counters).
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/life_token.h"
#include "platform/core/scene.h"
#include "scenes/run_counters.h"

class RunCountersFinder {
 public:
  RunCounters* Get(const GameObject& from) {
    if (counters && !life.expired()) return counters;
    counters = from.scene().FindObjectOfType<RunCounters>(true);
    life = counters ? counters->lifeToken() : LifeToken{};
    return counters;
  }

 private:
  RunCounters* counters = nullptr;
  LifeToken life;
};
