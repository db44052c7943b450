/*
 * Picks which map icon state a level's barrier shows, from the map's lock value and the last
 * completed level. LoadData picks the state without showing it, so Show has to follow; Start does
 * both, but only when initStateAtStart is set.
 */
#include "levelmap/level_blocker.h"

#include "levelmap/level_locked_config.h"
#include "levelmap/level_tools.h"
#include "levelmap/map_icon_state.h"
#include "platform/engine/engine.h"

namespace BraceUI {

// A level the map gives no lock value for counts as locked.
bool LevelBlocker::IsLocked() const {
  return config && engine().levelMap().GetLocked(config->levelName).value_or(true);
}

bool LevelBlocker::IsActive() const {
  if (!config || config->levelCompleteRequirement.empty()) return true;
  const MapLevel* last = LevelTools::GetLastCompletedLevel(engine().levelMap());
  return last && (*last).name == config->levelCompleteRequirement;
}

MapIconState* LevelBlocker::FindState(const std::string& stateName) const {
  return FindMapIconState(states, stateName);
}

MapIconState* LevelBlocker::GetInitState() const {
  if (!IsLocked()) return FindState(UNBLOCKED);
  // Without an Active state in the list, an active blocker falls back to Blocked.
  if (IsActive())
    if (MapIconState* active = FindState(ACTIVE)) return active;
  return FindState(BLOCKED);
}

void LevelBlocker::LoadData(const LevelLockedConfig& newConfig) {
  config = &newConfig;
  currentState = GetInitState();
}

void LevelBlocker::Show() {
  if (currentState) currentState->Show();
}

void LevelBlocker::SetState(const char* stateName) {
  currentState = FindState(stateName);
  Show();
}

void LevelBlocker::Start() {
  if (!initStateAtStart) return;
  currentState = GetInitState();
  Show();
}

}  // namespace BraceUI
