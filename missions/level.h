// One mission level of the ladder: the number shown to the player and its missions, in display order.
#pragma once

#include <vector>

#include "missions/mission_data.h"

struct Level {
  // Above 400 marks the endless level.
  int levelNumber = 0;
  std::vector<MissionData> missionsThisLevel;
};
