// Mission goal that reaches its target with a combo of that many tricks; only the latest combo counts.
#pragma once

#include "missions/source_event_goal.h"
#include "run/combo_tracker.h"

class ComboCountGoal : public SourceEventGoal<ComboCountGoal, ComboTracker, &ComboTracker::onComboFinish, stat_counting::ONE_SHOT> {
 public:
  const char* TypeName() const override { return "ComboCountGoal"; }

 protected:
  bool LogsGoalFinished() const override { return true; }
};
