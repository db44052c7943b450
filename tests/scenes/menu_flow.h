// The real main menu's flow, found in its scene by the name it runs under.
#pragma once

#include <stdexcept>
#include <vector>

#include "platform/core/scene.h"
#include "platform/flow/state_machine.h"
#include "scenes/main_menu_scene.h"

inline StateMachineHost& MenuFlow(Scene& scene) {
  std::vector<StateMachineHost*> machines;
  scene.FindObjectsOfType<StateMachineHost>(machines, true);
  for (StateMachineHost* m : machines)
    if (m->fsmName == main_menu_scene::FLOW) return *m;
  throw std::runtime_error("no menu flow");
}
