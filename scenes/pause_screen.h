// The run's pause screen on a screen canvas of its own: resume, restart,
// settings and quit to the main menu, run by the state machine "PauseFlow"
// (states "Run", "Pause", "PauseSettings"). The back key and a lost focus
// pause; a run left early still ends its round, so no goal progress is lost.
#pragma once

struct GameSceneParts;
class PauseControl;
class StateMachineHost;

namespace game_scene {

constexpr const char* PAUSE_FLOW = "PauseFlow";
// Its "Leave" state loads the main menu through the level package.
constexpr const char* LEAVE_FLOW = "LeaveFlow";

StateMachineHost& BuildPauseScreen(GameSceneParts& parts, PauseControl& control);
// Leaves the run for the main menu (pause's quit and the results' menu button).
void LeaveRun(GameSceneParts& parts);

}  // namespace game_scene
