// Run-graph task: restarts the run scene with a clean message bus.
#pragma once

#include "platform/flow/action_task.h"

class TempReset : public ActionTask {
 public:
  static constexpr const char* GAME_SCENE = "Game";

  void OnExecute() override;
};
