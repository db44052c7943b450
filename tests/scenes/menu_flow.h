// A machine of the real main menu, found in its scene by the name it runs under.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/flow/state_machine.h"
#include "scenes/main_menu_scene.h"

inline StateMachineHost& MenuFlow(Scene& scene, const char* name = main_menu_scene::FLOW) {
  std::vector<StateMachineHost*> machines;
  scene.FindObjectsOfType<StateMachineHost>(machines, true);
  for (StateMachineHost* m : machines)
    if (m->fsmName == name) return *m;
  throw std::runtime_error(std::string("no machine ") + name);
}
