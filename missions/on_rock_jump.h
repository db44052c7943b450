// Mission goal that counts jumps off a rock.
#pragma once

#include "missions/source_event_goal.h"
#include "track/environment_event_tracker.h"

class OnRockJump : public SourceEventGoal<OnRockJump, EnvironmentEventTracker, &EnvironmentEventTracker::onRockJump, stat_counting::EACH> {
 public:
  const char* TypeName() const override { return "OnRockJump"; }
};
