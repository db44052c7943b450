// Run-graph task: slow motion (or normal speed) with the physics step kept in proportion to game time.
#pragma once

#include "platform/flow/action_task.h"

class TimeScalerAction : public ActionTask {
 public:
  static constexpr float BASE_FIXED_STEP = 0.025f;

  float timeScale = 1;

  void OnExecute() override;
};
