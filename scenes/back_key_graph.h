// The small behaviour graphs that choose which back handler is live: the menus' handler while a
// menu is up, none while the run loads (and the memory the menus freed goes back to the system
// before the run is built), the gameplay handler in the run.
#pragma once

class GameObject;
class Scene;
class StateMachineHost;

namespace back_key_graph {

// The event the menu flow sends to the menu's graph when the run starts loading.
inline constexpr const char* LOAD = "Load";

// The menu's graph, on a new object "MenuBackKeys"; `loading` (a state of `flow`) sends it LOAD.
GameObject& BuildMenu(Scene& scene, GameObject& androidBackMain, StateMachineHost& flow, const char* loading);
// The run's graph, on a new object "RunBackKeys" under `parent`.
GameObject& BuildRun(Scene& scene, GameObject& androidBackGame, GameObject* parent);

}  // namespace back_key_graph
