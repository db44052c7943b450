// Run-graph task: puts one pooled effect out under its container, then finishes.
#pragma once

#include <string>

#include "platform/flow/action_task.h"
#include "platform/flow/bb_parameter.h"

class GameObject;

class ParticlePlayerController : public ActionTask {
 public:
  BBParameter<GameObject*> vfxContainer;
  BBParameter<std::string> particleName;

  // Fails when there is no container or no pool to take the effect from.
  void OnExecute() override;
};
