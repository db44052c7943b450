// The map's worlds in order: which level group each shows, the node-group templates it is drawn with,
// and, for a blocked world, what opens it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "levelmap/level_locked_config.h"

struct MapWorldConfig {
  std::string groupName;
  // Node-group template names; GetPrefab(i) takes the last one past the end.
  std::vector<std::string> prefabs;
  // A world is blocked exactly when it has one.
  std::optional<LevelLockedConfig> lockedLevelConfig;

  bool IsBlocked() const { return lockedLevelConfig.has_value(); }
  const std::string* GetPrefab(std::size_t index) const {
    if (prefabs.empty()) return nullptr;
    return &prefabs[index < prefabs.size() ? index : prefabs.size() - 1];
  }
};

struct MapConfig {
  std::vector<MapWorldConfig> worlds;  // world 0 is the first world of the game

  // The first world showing `groupName`; none when no world does.
  const MapWorldConfig* FindWorld(const std::string& groupName) const {
    for (const MapWorldConfig& w : worlds)
      if (w.groupName == groupName) return &w;
    return nullptr;
  }
};
