// The settings' "Rate Pelka" offer: up only after the rating prompt has been shown (the game's own
// "IsShowRateUs" flag), it opens the rating page once and then goes. Driven by its own state machine,
// checked each time the settings panel shows. Also what the prompt's own answers do to its asking.
#pragma once

#include <functional>
#include <vector>

class Engine;
class GameObject;
class StateMachineHost;

namespace rate_flow {

inline constexpr const char* FLOW = "RateFlow";
inline constexpr const char* BUTTON = "RateUsButton";

// Adds the offer's row to `rows` (a child of the settings panel) and its machine.
StateMachineHost& AddSettingsRow(GameObject& rows);

// The prompt's answers in the order of its buttons ("Rate", "Later", "No"), each told to the prompt.
// A rating or a no ends the asking for good (kept under "EventsUntilPrompt" by the scene's
// RateEventLogger); a later asks again after as many finished runs as before.
std::vector<std::function<void()>> PromptAnswers(Engine& engine);

}  // namespace rate_flow
