// Mission goal that reaches its target when the run score after a combo reaches it (the latest report alone counts).
#pragma once

#include "missions/source_event_goal.h"
#include "run/combo_tracker.h"

class ComboGoal : public SourceEventGoal<ComboGoal, ComboTracker, &ComboTracker::onScoreAdded, stat_counting::ONE_SHOT> {
 public:
  const char* TypeName() const override { return "ComboGoal"; }

 protected:
  bool LogsGoalFinished() const override { return true; }
};
