// Run-graph task: allows or forbids tricks (they are allowed only in the air).
#pragma once

#include "platform/flow/action_task.h"
#include "platform/flow/bb_parameter.h"

class TrickHandler;

class EnableTricks : public ActionTask {
 public:
  BBParameter<TrickHandler*> trickHandler;
  BBParameter<bool> toggle;

  void OnExecute() override;
};
