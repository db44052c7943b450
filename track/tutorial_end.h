// Marks the tutorial as done and saves the preferences.
#pragma once

#include "platform/flow/action_task.h"

class TutorialEnd : public ActionTask {
 public:
  void OnExecute() override;
};
