// Mission goal that counts villages passed.
#pragma once

#include "missions/source_event_goal.h"
#include "track/environment_event_tracker.h"

// Adds one to its tracker for each onVillagePass event; the base template finds the source and
// manages the subscription.
class VillagePassGoal : public SourceEventGoal<VillagePassGoal, EnvironmentEventTracker, &EnvironmentEventTracker::onVillagePass, stat_counting::EACH> {
 public:
  const char* TypeName() const override { return "VillagePassGoal"; }
};
