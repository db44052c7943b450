// Mission goal that counts the rider's landings after a jump.
#pragma once

#include "missions/source_event_goal.h"
#include "run/jump_controller.h"

class JumpGoal : public SourceEventGoal<JumpGoal, JumpController, &JumpController::onLand, stat_counting::EACH> {
 public:
  const char* TypeName() const override { return "JumpGoal"; }

 protected:
  bool LogsGoalFinished() const override { return true; }
  bool LogsProgressOnInitialize() const override { return false; }
};
