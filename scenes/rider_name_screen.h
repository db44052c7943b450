// The rider's name form of the menus: a field to type the name into, with a
// floating hint, a character count, a status line and a save button. The form
// has its own state machine, which waits for the field's submission, keeps the
// name under "RiderName" and reports back on the status line.
#pragma once

#include <string>

class GameObject;
class StateMachineHost;

namespace rider_name_screen {

// The screen's state in the menu flow and its panel.
constexpr const char* STATE = "RiderName";
constexpr const char* PANEL = "RiderNamePanel";
// The field's name in the form's messages, and the preference holding the name.
constexpr const char* FIELD = "RiderName";
constexpr const char* KEY = "RiderName";
constexpr int NAME_LIMIT = 14;
constexpr const char* SAVED = "Saved. Ride on!";
constexpr const char* EMPTY = "Type a name first.";

// The panel on `canvas`, the "RiderName" state of `flow` (back goes to
// "Settings"), and the form's own machine.
void Build(GameObject& canvas, StateMachineHost& flow);
// The settings row that opens the form; it shows the name kept.
void AddSettingsRow(GameObject& rows, StateMachineHost& flow);
// A greeting by name under the main menu's title, each time the menu shows
// (nothing while no name is kept).
void AddGreeting(GameObject& mainMenuPanel);

}  // namespace rider_name_screen
