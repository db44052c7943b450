/*
 * Binds an icon to one level and keeps its current look in step with the level profile. LoadData
 * stores the level, picks a starting state and fills it, but nothing appears until Show runs.
 * SetCompleted and SetUnlocked later switch the look and show it at once. LoadLevel records the
 * level as recently selected before OnLoadLevel fires, so listeners find the selection in place.
 */
#include "levelmap/map_icon.h"

#include "levelmap/level_layout.h"
#include "levelmap/map_icon_state.h"
#include "platform/engine/engine.h"
#include "platform/levelmap/level_map_package.h"

namespace BraceUI {

namespace {

const std::string NO_NAME;

}  // namespace

const std::string& MapIcon::LevelName() const { return level ? (*level).name : NO_NAME; }

// The icon keeps a pointer to newLevel, so the level must outlive its use here.
void MapIcon::LoadData(const MapLevel& newLevel, int index) {
  level = &newLevel;
  levelIndex = index;
  ChangeState(GetInitState());
}

MapIconState* MapIcon::FindState(const std::string& stateName) const { return FindMapIconState(iconStates, stateName); }

MapIconState* MapIcon::GetInitState() const {
  // A fresh level first shows its old look, so the map can play the change.
  if (IsFreshCompleted()) return FindState(UNLOCKED);
  // Freshness outranks the plain flags below, which would pick the final look straight away and
  // leave no change to play.
  if (IsFreshUnlocked()) return FindState(LOCKED);
  if (IsLocked()) return FindState(LOCKED);
  if (IsCompleted()) return FindState(COMPLETED);
  return FindState(UNLOCKED);
}

// A state name missing from iconStates arrives as null and leaves the previous look current.
void MapIcon::ChangeState(MapIconState* newState) {
  if (!newState) return;
  newState->Load(LevelName());
  newState->SetLevelNumber(levelIndex + 1);
  currentState = newState;
}

void MapIcon::Show() {
  if (currentState) currentState->Show();
}

void MapIcon::SetCompleted() {
  ChangeState(FindState(COMPLETED));
  Show();
}

void MapIcon::SetUnlocked() {
  ChangeState(FindState(UNLOCKED));
  Show();
}

// No level, or no stored lock value, counts as locked; IsCompleted defaults the other way, to
// false.
bool MapIcon::IsLocked() const { return !level || engine().levelMap().GetLocked(LevelName()).value_or(true); }

bool MapIcon::IsCompleted() const { return level && engine().levelMap().GetCompleted(LevelName()).value_or(false); }

bool MapIcon::IsFreshCompleted() const {
  std::string fresh = engine().levelMap().GetProfileString(LevelLayout::FreshCompletedLevelProperty);
  return level && !fresh.empty() && fresh == LevelName();
}

bool MapIcon::IsFreshUnlocked() const {
  std::string fresh = engine().levelMap().GetProfileString(LevelLayout::FreshUnlockedLevelProperty);
  return level && !fresh.empty() && fresh == LevelName();
}

void MapIcon::LoadLevel() {
  if (!isTwoStepActivation) return;
  SetAsRecentlySelected();
  OnLoadLevel.Invoke();
}

void MapIcon::SetAsRecentlySelected() {
  if (!level) return;
  engine().levelMap().SetRecentlySelectedLevel(LevelName());
  engine().levelMap().SetLevelArguments((*level).arguments);
}

void MapIcon::Start() {
  if (autoLoadLevel) level = engine().levelMap().FindLevel(levelName);
}

}  // namespace BraceUI
