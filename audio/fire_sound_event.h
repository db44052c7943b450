// Run-graph task: fires a sound event at the object running the graph.
#pragma once

#include <string>

#include "platform/flow/action_task.h"
#include "platform/flow/bb_parameter.h"

class FireSoundEvent : public ActionTask {
 public:
  BBParameter<std::string> soundEvent;

  void OnExecute() override;
};
