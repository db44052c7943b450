// Mission goal that counts jumps over a gap.
#pragma once

#include "missions/source_event_goal.h"
#include "track/environment_event_tracker.h"

class GapJumpGoal : public SourceEventGoal<GapJumpGoal, EnvironmentEventTracker, &EnvironmentEventTracker::onGapJump, stat_counting::EACH> {
 public:
  const char* TypeName() const override { return "GapJumpGoal"; }
};
