// Mission goal that counts forests passed.
#pragma once

#include "missions/source_event_goal.h"
#include "track/environment_event_tracker.h"

// Ties the environment tracker's onForestPass to the EACH counting rule and keeps the base's
// logging choices.
class ForestPassGoal : public SourceEventGoal<ForestPassGoal, EnvironmentEventTracker, &EnvironmentEventTracker::onForestPass, stat_counting::EACH> {
 public:
  const char* TypeName() const override { return "ForestPassGoal"; }
};
