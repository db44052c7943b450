// Mission goal that counts the run's high fives ("HighFive"), reported every frame while tracked.
#pragma once

#include "missions/source_event_goal.h"
#include "run/score_tracker.h"

class HighFiveGoal : public SourceEventGoal<HighFiveGoal, ScoreTracker, &ScoreTracker::onHighFiveUpdate, stat_counting::VALUE> {
 public:
  const char* TypeName() const override { return "HighFiveGoal"; }

 protected:
  // The score tracker reports the value only while a goal asks for it.
  bool Connect(StatTracker& tracker) override {
    ScoreTracker* scores = LiveSource();
    if (!scores) return false;
    scores->ToggleHighFiveTracking(true);
    return SourceEventGoal::Connect(tracker);
  }
  void Disconnect(StatTracker& tracker) override {
    if (ScoreTracker* scores = LiveSource()) scores->ToggleHighFiveTracking(false);
    SourceEventGoal::Disconnect(tracker);
  }
};
