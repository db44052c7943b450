// Run-graph task: opens or closes the tap and swipe gates of the input handler.
#pragma once

#include "platform/action_task.h"
#include "platform/bb_parameter.h"

class InputHandler;

class InputToggler : public ActionTask {
 public:
  BBParameter<InputHandler*> inputHandler;
  bool isActive = true;
  bool isActiveSwipe = true;

  void OnExecute() override;
};
