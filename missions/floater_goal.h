// Mission goal that counts floater starts.
#pragma once

#include "missions/source_event_goal.h"
#include "powerups/floater.h"

// Ties Floater's onFloatStart to the EACH counting rule and turns on the log line for a finished
// goal.
class FloaterGoal : public SourceEventGoal<FloaterGoal, Floater, &Floater::onFloatStart, stat_counting::EACH> {
 public:
  const char* TypeName() const override { return "FloaterGoal"; }

 protected:
  bool LogsGoalFinished() const override { return true; }
};
