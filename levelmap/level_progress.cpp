/*
 * Keeps the player's progress as flags and strings on the level package and works the rest out
 * from them: the next level to open, the looks of blockers and icons, the star total and the
 * marker's place. SettleMap ties the rules together by unlocking, moving the selection, totalling
 * the stars and then saving. The other functions that write leave saving to their caller.
 */
#include "levelmap/level_progress.h"

#include "levelmap/level_tools.h"
#include "platform/storage/world_variable.h"
#include "platform/storage/world_variable_store.h"

namespace level_progress {

void UnlockLevel(LevelMapPackage& package, const std::string& level, bool isSetAsFresh) {
  package.SetLocked(level, false);
  if (isSetAsFresh) package.SetProfileString(FRESH_UNLOCKED_LEVEL, level);
}

// Changes the profile whenever it returns true. With level 5 completed last and level 6 locked in
// the same group, it unlocks 6 and marks both as fresh; a second call finds 6 unlocked and returns
// false before touching the marks.
bool CanUnlockNextLevel(LevelMapPackage& package, const MapConfig& map) {
  const MapLevel* last = LevelTools::GetLastCompletedLevel(package);
  if (!last) return false;
  const MapLevel* next = package.Configuration().NextLevel(last->name, LevelType::Level);
  if (!next || !LevelTools::IsLocked(package, next->name)) return false;
  if (next->group.name != last->group.name) {
    const MapWorldConfig* world = map.FindWorld(next->group.name);
    if (world && world->IsBlocked()) return false;  // its blocker opens it
  }
  package.SetProfileString(FRESH_COMPLETED_LEVEL, last->name);
  package.SetLocked(next->name, false);
  package.SetProfileString(FRESH_UNLOCKED_LEVEL, next->name);
  return true;
}

void ResetFreshLevels(LevelMapPackage& package) {
  package.SetProfileString(FRESH_UNLOCKED_LEVEL, "");
  package.SetProfileString(FRESH_COMPLETED_LEVEL, "");
}

void SetStarsFrom(LevelMapPackage& package, int n) {
  const std::string& level = package.CurrentLevelName();
  if (level.empty()) return;
  for (int i = 1; i <= n; ++i) package.SetProperty(level, StarProperty(i), true);
}

void AddStar(LevelMapPackage& package, int maxStars) {
  const std::string& level = package.CurrentLevelName();
  if (level.empty()) return;
  // Asks whether a star is stored, not whether it is true: with star_1 true, star_2 missing and
  // star_3 false, only star_2 is written.
  for (int i = 1; i <= maxStars; ++i)
    if (!package.GetProperty(level, StarProperty(i))) package.SetProperty(level, StarProperty(i), true);
}

std::string BlockerState(const LevelMapPackage& package, const LevelLockedConfig& config) {
  if (!LevelTools::IsLocked(package, config.levelName)) return "Unblocked";
  // Tested before the last completed level, so such a blocker is active even when nothing has been
  // completed yet.
  if (config.levelCompleteRequirement.empty()) return "Active";
  const MapLevel* last = LevelTools::GetLastCompletedLevel(package);
  return last && last->name == config.levelCompleteRequirement ? "Active" : "Blocked";
}

std::string LevelState(const LevelMapPackage& package, const std::string& level) {
  if (LevelTools::IsLocked(package, level)) return "Locked";
  return LevelTools::IsCompleted(package, level) ? "Completed" : "Unlocked";
}

int StarsOf(const LevelMapPackage& package, const std::string& level) {
  int stars = 0;
  for (int i = 1; i <= COUNTED_STARS; ++i)
    if (package.GetProperty(level, StarProperty(i)).value_or(false)) ++stars;
  return stars;
}

int TotalStars(const LevelMapPackage& package) {
  int total = 0;
  for (const MapLevelGroup& group : package.Configuration().groups) {
    // The first level decides for the whole group: a group that begins with a screen adds nothing,
    // even if playable levels follow.
    if (group.levels.empty() || group.levels.front().type != LevelType::Level) continue;
    for (const MapLevel& level : group.levels)
      if (level.type == LevelType::Level) total += StarsOf(package, level.name);
  }
  return total;
}

void SetWorldVariableStars(const LevelMapPackage& package, WorldVariableStore& variables) {
  if (WorldVariable* stars = variables.Find(STARS_VARIABLE)) stars->SetIfAllowed(TotalStars(package));
}

void SettleMap(LevelMapPackage& package, const MapConfig& map, WorldVariableStore& variables) {
  // The call itself stores the fresh mark read back here, so the selection moves only when a level
  // was just unlocked.
  if (CanUnlockNextLevel(package, map))
    package.SetRecentlySelectedLevel(package.GetProfileString(FRESH_UNLOCKED_LEVEL));
  SetWorldVariableStars(package, variables);
  package.Save();
}

std::string MarkerLevel(const LevelMapPackage& package) {
  const MapLevel* selected = package.FindLevel(package.RecentlySelectedLevel());
  // A selected name that is unknown or belongs to a screen falls through to the last unlocked
  // level.
  if (selected && selected->type == LevelType::Level) return selected->name;
  const MapLevel* last = LevelTools::GetLastUnlockedLevel(package);
  return last ? last->name : std::string();
}

}  // namespace level_progress
