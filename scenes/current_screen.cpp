/*
 * Works out a screen name afresh on each call from the loaded scenes and the active state of a
 * named state machine. The menu scene is asked first, so it wins while both scenes are loaded.
 */
#include "scenes/current_screen.h"

#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/flow/state_machine.h"
#include "platform/ui/ui_element.h"
#include "run/result_display_handler.h"
#include "scenes/game_scene.h"
#include "scenes/main_menu_scene.h"
#include "scenes/pause_screen.h"

namespace {

// Empty when the scene holds no machine of this name.
std::string FlowState(const Scene& scene, const char* flowName) {
  std::vector<StateMachineHost*> machines;
  scene.FindObjectsOfType<StateMachineHost>(machines, true);
  for (StateMachineHost* m : machines)
    if (m->fsmName == flowName) return std::string(m->activeStateName());
  return {};
}

}  // namespace

std::string CurrentScreen(Engine& engine) {
  SceneManager& scenes = engine.scenes();
  if (const Scene* menu = scenes.GetScene(main_menu_scene::NAME)) {
    std::string state = FlowState(*menu, main_menu_scene::FLOW);
    return state.empty() || state == "Boot" ? "MainMenu" : state;
  }
  if (const Scene* game = scenes.GetScene(game_scene::NAME)) {
    std::string state = FlowState(*game, game_scene::PAUSE_FLOW);
    // The pause states come before the results check; other flow states fall through to it.
    if (state == "Pause" || state == "PauseSettings") return state;
    UiElement* results = engine.uiElements().Find(ResultDisplayHandler::ELEMENT);
    return results && results->isVisible() ? "Results" : "Run";
  }
  return "None";
}
