// The tutorial switch's run-graph tasks: whether this run lays the tutorial, and its end.
#pragma once

#include "platform/flow/action_task.h"
#include "platform/flow/bb_parameter.h"

// Reads the tutorial switch: the tutorial runs unless the preference "TUTORIAL" is 1.
class TutorialChecker : public ActionTask {
 public:
  static constexpr const char* TUTORIAL_KEY = "TUTORIAL";
  BBParameter<bool> isTutorial;

  void OnExecute() override;
};

// Marks the tutorial as done and saves the preferences.
class TutorialEnd : public ActionTask {
 public:
  void OnExecute() override;
};
