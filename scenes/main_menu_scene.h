// The menu scene "MainMenu": title, main menu, settings, missions and the
// loading screen, driven by the state machine "MenuFlow" whose state names are
// the screens' names.
#pragma once

#include <string>

class Engine;
class Scene;
struct GameContent;

namespace main_menu_scene {

constexpr const char* NAME = "MainMenu";
constexpr const char* FLOW = "MenuFlow";
// The flow's flag for the loading screen: load the level chosen on the map
// (the level package's recently selected level); unset loads the endless run.
constexpr const char* PLAY_CHOSEN_LEVEL = "playChosenLevel";
// The machine that runs the loading screen's load.
constexpr const char* LOAD_FLOW = "MenuLoadFlow";
// The tutorial of a first start.
constexpr const char* TUTORIAL = "MenuTutorial";

// Registers "MainMenu"; the first menu built shows the title when
// `launchArguments` hold "-show_title" (or on a first start). `content` must
// outlive the engine.
void Register(Engine& engine, const GameContent& content, const std::string& launchArguments);
void Build(Scene& scene, const GameContent& content);

}  // namespace main_menu_scene
