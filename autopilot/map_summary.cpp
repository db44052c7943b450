/*
 * Turns the level map's stored progress into one JSON object for the run summary. Levels of the
 * playable type and blocked worlds each become an array entry in configuration order, while the
 * marker, the last unlocked level and the star count sit beside those arrays.
 */
#include "autopilot/map_summary.h"

#include "levelmap/level_progress.h"
#include "levelmap/level_tools.h"
#include "levelmap/map_config.h"
#include "platform/levelmap/level_map_package.h"
#include "platform/storage/world_variable.h"
#include "platform/storage/world_variable_store.h"

nlohmann::json MapSummary(const LevelMapPackage& package, const MapConfig& map, const WorldVariableStore& variables) {
  using namespace level_progress;
  nlohmann::json levels = nlohmann::json::array();
  std::string freshCompleted = package.GetProfileString(FRESH_COMPLETED_LEVEL);
  std::string freshUnlocked = package.GetProfileString(FRESH_UNLOCKED_LEVEL);
  for (const MapLevel* level : package.Configuration().AllLevels()) {
    if (level->type != LevelType::Level) continue;
    levels.push_back({{"name", level->name},
                      {"state", LevelState(package, level->name)},
                      {"stars", StarsOf(package, level->name)},
                      {"fresh", level->name == freshCompleted || level->name == freshUnlocked}});
  }
  nlohmann::json blockers = nlohmann::json::array();
  // The name carries the world's index, not a running count: with worlds 0 and 2 blocked, the
  // entries are Blocker_0 and Blocker_2.
  for (std::size_t i = 0; i < map.worlds.size(); ++i) {
    if (!map.worlds[i].IsBlocked()) continue;
    blockers.push_back(
        {{"name", "Blocker_" + std::to_string(i)}, {"state", BlockerState(package, *map.worlds[i].lockedLevelConfig)}});
  }
  const MapLevel* lastUnlocked = LevelTools::GetLastUnlockedLevel(package);
  // With no unlocked level the name is an empty string, and a missing star variable counts as 0.
  return {{"current", MarkerLevel(package)},
          {"lastUnlocked", lastUnlocked ? lastUnlocked->name : ""},
          {"stars", variables.Has(STARS_VARIABLE) ? variables.Find(STARS_VARIABLE)->Value() : 0},
          {"levels", levels},
          {"blockers", blockers}};
}
