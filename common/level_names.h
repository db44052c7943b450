// The levels of the level package that are screens rather than playable levels.
#pragma once

namespace level_names {

constexpr const char* MAIN_MENU = "MainMenu";
// The run of "Game" without a level: the main menu's Play.
constexpr const char* ENDLESS = "Endless";

}  // namespace level_names
