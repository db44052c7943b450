// Run-graph task: plays a sound group once and finishes at once, without waiting for the sound.
#pragma once

#include <string>

#include "platform/flow/action_task.h"
#include "platform/flow/bb_parameter.h"

class PlaySound : public ActionTask {
 public:
  BBParameter<std::string> soundGroupName;
  BBParameter<float> volumePercentage{1.0f};
  BBParameter<float> pitch{1.0f};
  BBParameter<float> delay{0.0f};

  void OnExecute() override;
};
