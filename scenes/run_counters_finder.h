// Finds the run scene's RunCounters once and keeps it while it lives (for pooled pickups and bikers,
// which are built before they know the scene's counters).
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/life_token.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "scenes/run_counters.h"

class RunCountersFinder {
 public:
  RunCounters* Get(const GameObject& from) {
    if (counters && !life.expired()) return counters;
    counters = BesideTheRoot(from);
    if (!counters) counters = from.scene().FindObjectOfType<RunCounters>(true);
    life = counters ? counters->lifeToken() : LifeToken{};
    return counters;
  }

 private:
  // The counters hang right below the world root that the pickups hang under: its few children are
  // looked at before the scene's many objects (a first pickup of a long track would walk them all).
  static RunCounters* BesideTheRoot(const GameObject& from) {
    const GameObject* root = &from;
    while (root->parent()) root = root->parent();
    for (const Transform* child : root->transform().children()) {
      const GameObject& o = child->gameObject();
      if (o.isDestroyed()) continue;
      if (auto* found = o.GetComponent<RunCounters>()) return found;
    }
    return nullptr;
  }

  RunCounters* counters = nullptr;
  LifeToken life;
};
