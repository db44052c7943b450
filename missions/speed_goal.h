// Mission goal that counts speed-boost starts.
#pragma once

#include "missions/source_event_goal.h"
#include "powerups/booster.h"

class SpeedGoal : public SourceEventGoal<SpeedGoal, Booster, &Booster::onSpeedBoostStart, stat_counting::EACH> {
 public:
  const char* TypeName() const override { return "SpeedGoal"; }
};
