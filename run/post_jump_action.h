// Run-graph task after a landing: scores the combo, boosts the rider by its tricks' boost times,
// empties the combo and clears the combo list.
#pragma once

#include "platform/action_task.h"
#include "platform/bb_parameter.h"

class Booster;
class ComboTracker;

class PostJumpAction : public ActionTask {
 public:
  BBParameter<ComboTracker*> comboTracker;
  BBParameter<Booster*> booster;

  void OnExecute() override;
};
