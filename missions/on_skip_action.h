// Menu-graph action run when a skip is confirmed: the row stored on the blackboard skips its mission.
#pragma once

#include "platform/flow/action_task.h"
#include "platform/flow/bb_parameter.h"

class MissionDisplayController;

class OnSkipAction : public ActionTask {
 public:
  // Bound to "currentMissionDisplay", where the row stores itself.
  BBParameter<MissionDisplayController*> missionController;

  void OnExecute() override;
};
