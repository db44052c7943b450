// Run-graph task after a landing: scores the combo, boosts the rider by its tricks' boost times,
// empties the combo and clears the combo list.
#pragma once

#include "platform/core/event.h"
#include "platform/flow/action_task.h"
#include "platform/flow/bb_parameter.h"

class ComboTracker;

class PostJumpAction : public ActionTask {
 public:
  BBParameter<ComboTracker*> comboTracker;
  // The combo's boost time: the rider's booster listens (powerups build on the run).
  Event<float> onComboBoost;

  void OnExecute() override;
};
