// The progression rules over the level profile: completing a level, its stars, unlocking the next
// level, the fresh marks the map plays its changes from, and the stars total.
#pragma once

#include <string>

#include "levelmap/map_config.h"
#include "platform/levelmap/level_map_package.h"

class WorldVariableStore;

namespace level_progress {

constexpr const char* FRESH_UNLOCKED_LEVEL = "fresh_unlocked_level";
constexpr const char* FRESH_COMPLETED_LEVEL = "fresh_completed_level";
constexpr const char* STAR_PREFIX = "star_";
constexpr const char* STARS_VARIABLE = "Stars";
constexpr const char* STARS_EARNED_VARIABLE = "Stars_Earned";
// Only the first three star properties count towards the total.
constexpr int COUNTED_STARS = 3;

inline std::string StarProperty(int index) { return STAR_PREFIX + std::to_string(index); }

// Stores "unlocked" for `level`; with `isSetAsFresh` it becomes the fresh unlocked level.
void UnlockLevel(LevelMapPackage& package, const std::string& level, bool isSetAsFresh);
// After the last completed level: unlocks the next playable level unless it is unlocked already or
// opens a blocked world, and marks both as fresh. True when it unlocked one.
bool CanUnlockNextLevel(LevelMapPackage& package, const MapConfig& map);
void ResetFreshLevels(LevelMapPackage& package);
// Stars 1..n of the current level set true; stars already earned stay.
void SetStarsFrom(LevelMapPackage& package, int n);
// Every missing star up to `maxStars` of the current level stored true; stored ones stay as they are.
void AddStar(LevelMapPackage& package, int maxStars);
// True star properties 1..3 over the playable levels of playable groups.
int TotalStars(const LevelMapPackage& package);
// Writes TotalStars into "Stars" through the store's bounded set.
void SetWorldVariableStars(const LevelMapPackage& package, WorldVariableStore& variables);

// The look a world's blocker has by the stored flags: "Unblocked" once its level is unlocked, "Active"
// once the last completed level is its requirement (always, when it names none), else "Blocked".
std::string BlockerState(const LevelMapPackage& package, const LevelLockedConfig& config);
// The look a level's icon settles to: "Locked", "Completed" or "Unlocked".
std::string LevelState(const LevelMapPackage& package, const std::string& level);
// True star properties among "star_1".."star_3" of `level`.
int StarsOf(const LevelMapPackage& package, const std::string& level);

// Back on the map after a level: the next level unlocked by the rules (the marker's new place, so it
// becomes the selected level) and the stars totalled. Running it again changes nothing.
void SettleMap(LevelMapPackage& package, const MapConfig& map, WorldVariableStore& variables);
// Where the marker stands: the level selected last, else the last unlocked one; empty when none.
std::string MarkerLevel(const LevelMapPackage& package);

}  // namespace level_progress
