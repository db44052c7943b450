// The menu's behaviour graph, and the run's small one: the menu starts its music for the player's
// time of day, makes the menus' back handler the live one and starts the tutorial once the main
// menu is up; while the run loads no handler is live
// (and the memory the menus freed goes back to the system before the run is built); the run makes
// the gameplay handler live.
#pragma once

class GameObject;
class Scene;
class StateMachineHost;
class TutorialFlow;

namespace menu_graphs {

// The event the menu flow sends to the menu's graph when the run starts loading.
inline constexpr const char* LOAD = "Load";

// The menu's graph, on a new object "MenuGraph": `tutorial` starts the first time `flow` is in
// `mainMenu`; `loading` (a state of `flow`) sends it LOAD.
GameObject& BuildMenu(Scene& scene, GameObject& androidBackMain, StateMachineHost& flow, TutorialFlow& tutorial,
                      const char* mainMenu, const char* loading);
// The run's graph, on a new object "RunBackKeys" under `parent`.
GameObject& BuildRun(Scene& scene, GameObject& androidBackGame, GameObject* parent);

}  // namespace menu_graphs
