// Mission goal that counts sunsets seen in runs.
#pragma once

#include "missions/source_event_goal.h"
#include "track/environment_event_tracker.h"

class SunsetGoal : public SourceEventGoal<SunsetGoal, EnvironmentEventTracker, &EnvironmentEventTracker::onSunset, stat_counting::EACH> {
 public:
  const char* TypeName() const override { return "SunsetGoal"; }
};
