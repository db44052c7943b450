// Mission goal that counts magnet starts.
#pragma once

#include "missions/source_event_goal.h"
#include "powerups/magnet_trigger.h"

class MagnetGoal : public SourceEventGoal<MagnetGoal, MagnetTrigger, &MagnetTrigger::OnMagnetStart, stat_counting::EACH> {
 public:
  const char* TypeName() const override { return "MagnetGoal"; }
};
