// Reads the tutorial switch: the tutorial runs unless the preference "TUTORIAL" is 1.
#pragma once

#include "platform/flow/action_task.h"
#include "platform/flow/bb_parameter.h"

class TutorialChecker : public ActionTask {
 public:
  static constexpr const char* TUTORIAL_KEY = "TUTORIAL";
  BBParameter<bool> isTutorial;

  void OnExecute() override;
};
