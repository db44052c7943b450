// Run-graph task: opens or closes the tap and swipe gates of the input handler.
#pragma once

#include "platform/flow/action_task.h"
#include "platform/flow/bb_parameter.h"

class InputHandler;

class InputToggler : public ActionTask {
 public:
  BBParameter<InputHandler*> inputHandler;
  bool isActive = true;
  bool isActiveSwipe = true;

  void OnExecute() override;
};
