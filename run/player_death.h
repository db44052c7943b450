// Run-graph task of the crash: stops the rider, ends trick recording, announces the end of the
// round (mission tracking ends there), and
// plays the crash animation.
#pragma once

#include "platform/core/event.h"
#include "platform/flow/action_task.h"
#include "platform/flow/bb_parameter.h"

class Accelerator;
class ComboTracker;
class PelkaAnimatorController;
class SplineFollower;

class PlayerDeath : public ActionTask {
 public:
  BBParameter<SplineFollower*> splineFollower;
  BBParameter<PelkaAnimatorController*> pelkaAnimator;
  BBParameter<ComboTracker*> comboTracker;
  BBParameter<Accelerator*> accelerator;

  // The round is over: the missions listen and store their progress.
  Event<> onRoundEnd;

  void OnExecute() override;
};
