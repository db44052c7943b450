// Level queries over the active configuration and the stored flags: the first level of the game, the
// last unlocked and the last completed playable level.
#pragma once

#include "platform/levelmap/level_map_package.h"

class LevelTools {
 public:
  static const MapLevel* GetFirstLevel(const LevelMapPackage& package);
  static const MapLevel* GetLastUnlockedLevel(const LevelMapPackage& package);
  static const MapLevel* GetLastCompletedLevel(const LevelMapPackage& package);
  // The same over the running engine's package.
  static const MapLevel* GetFirstLevel();
  static const MapLevel* GetLastUnlockedLevel();
  static const MapLevel* GetLastCompletedLevel();

  // The flags as the rules read them: absent locked counts as locked, absent completed as not completed.
  static bool IsLocked(const LevelMapPackage& package, const std::string& level) {
    return package.GetLocked(level).value_or(true);
  }
  static bool IsCompleted(const LevelMapPackage& package, const std::string& level) {
    return package.GetCompleted(level).value_or(false);
  }
};
