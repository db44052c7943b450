// Mission goal that counts the run's distance as the distance tracker reports it.
#pragma once

#include "missions/source_event_goal.h"
#include "run/distance_tracker.h"

class TravelGoal : public SourceEventGoal<TravelGoal, DistanceTracker, &DistanceTracker::onDistanceUpdate, stat_counting::VALUE> {
 public:
  const char* TypeName() const override { return "TravelGoal"; }
};
