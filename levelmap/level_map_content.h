// content/levels.json: the level package's groups and levels (every screen and playable level) and the
// map's worlds with their blockers. Playable levels' argument strings are checked as LevelRunSettings.
#pragma once

#include <functional>
#include <string>

#include "levelmap/map_config.h"
#include "platform/levelmap/level_map_package.h"

class ContentNode;

struct LevelMapContent {
  static constexpr std::size_t MAX_GROUPS = 32;
  static constexpr std::size_t MAX_LEVELS_PER_GROUP = 64;
  static constexpr int MAX_PRICE = 1000000000;

  LevelConfiguration configuration;
  MapConfig map;

  // `knownSegment` (when given) says whether a segment template of that name exists.
  static LevelMapContent Parse(const ContentNode& root,
                               const std::function<bool(const std::string&)>& knownSegment = {});
};
