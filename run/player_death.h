// Run-graph task of the crash: stops the rider, ends trick recording and mission tracking, and
// plays the crash animation.
#pragma once

#include "platform/action_task.h"
#include "platform/bb_parameter.h"

class Accelerator;
class ComboTracker;
class MissionSystem;
class PelkaAnimatorController;
class SplineFollower;

class PlayerDeath : public ActionTask {
 public:
  BBParameter<SplineFollower*> splineFollower;
  BBParameter<PelkaAnimatorController*> pelkaAnimator;
  BBParameter<MissionSystem*> missionSystem;
  BBParameter<ComboTracker*> comboTracker;
  BBParameter<Accelerator*> accelerator;

  void OnExecute() override;
};
