// Mission goal that counts sunrises seen in runs.
#pragma once

#include "missions/source_event_goal.h"
#include "track/environment_event_tracker.h"

class SunriseGoal : public SourceEventGoal<SunriseGoal, EnvironmentEventTracker, &EnvironmentEventTracker::onSunrise, stat_counting::EACH> {
 public:
  const char* TypeName() const override { return "SunriseGoal"; }
};
