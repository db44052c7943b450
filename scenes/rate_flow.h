// The settings' "Rate Pelka" offer: up only after the rating prompt has been shown (the game's own
// "IsShowRateUs" flag), it opens the rating page once and then goes. Driven by its own state machine,
// checked each time the settings panel shows.
#pragma once

class GameObject;
class StateMachineHost;

namespace rate_flow {

inline constexpr const char* FLOW = "RateFlow";
inline constexpr const char* BUTTON = "RateUsButton";

// Adds the offer's row to `rows` (a child of the settings panel) and its machine.
StateMachineHost& AddSettingsRow(GameObject& rows);

}  // namespace rate_flow
