// The name of the screen in front, for scripts, summaries and tests: a state of
// the menu's flow
// ("Title", "MainMenu", "Settings", "Missions", "QuitConfirm", "Loading") or of
// the run ("Run", "Pause", "PauseSettings", "Results"); "None" while nothing is
// loaded.
#pragma once

#include <string>

class Engine;

std::string CurrentScreen(Engine& engine);
