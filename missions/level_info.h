// The reply to a mission-list request: the current level's number and its missions.
#pragma once

#include <vector>

class Mission;

struct LevelInfo {
  int levelNumber = 0;
  std::vector<Mission*> missionInfos;
};
