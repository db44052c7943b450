// Mission goal that counts the run score, as it stands right after a combo's points are added.
#pragma once

#include "missions/source_event_goal.h"
#include "run/combo_tracker.h"

class ScoreGoal : public SourceEventGoal<ScoreGoal, ComboTracker, &ComboTracker::onScoreAdded, stat_counting::VALUE> {
 public:
  const char* TypeName() const override { return "ScoreGoal"; }

 protected:
  bool LogsGoalFinished() const override { return true; }
};
