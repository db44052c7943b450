// Mission goal that counts platform rides.
#pragma once

#include "missions/source_event_goal.h"
#include "track/environment_event_tracker.h"

// Adds one to its tracker for each onRidePlatform event; the base template finds the source and
// manages the subscription.
class PlatformRideGoal : public SourceEventGoal<PlatformRideGoal, EnvironmentEventTracker, &EnvironmentEventTracker::onRidePlatform, stat_counting::EACH> {
 public:
  const char* TypeName() const override { return "PlatformRideGoal"; }
};
