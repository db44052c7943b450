// The mission ladder as read from content: the levels in order and the endless level. Read once,
// shared read-only by every scene's mission system.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "missions/level.h"

class ContentNode;

struct MissionContent {
  std::vector<Level> levels;
  std::optional<Level> endlessLevel;

  // A bad file throws ContentError naming the file and the JSON path.
  static MissionContent Load(const std::filesystem::path& file);
  static MissionContent Parse(const ContentNode& root);

  // The ladder as the mission system takes it; valid while this content lives and is not changed.
  std::vector<const Level*> LevelPointers() const;
  const Level* Endless() const { return endlessLevel ? &*endlessLevel : nullptr; }
};
