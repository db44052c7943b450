// Run-graph task: fires a sound event at the object running the graph.
#pragma once

#include <string>

#include "platform/action_task.h"
#include "platform/bb_parameter.h"

class FireSoundEvent : public ActionTask {
 public:
  BBParameter<std::string> soundEvent;

  void OnExecute() override;
};
