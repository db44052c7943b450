// One mission's configuration: its key, its text, its goals, how progress is kept and what it pays.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "missions/mission_goal_data.h"
#include "missions/mission_type.h"

struct MissionData {
  // Stored under a mission's or a goal's ID once it is complete, in place of a count.
  static constexpr int COMPLETE = -1;

  // Unique; also the preference key of the mission's completion marker.
  std::string ID;
  std::string missionDescription;
  // The mission is complete when every goal is.
  std::vector<std::unique_ptr<MissionGoalData>> missionGoals;
  MissionType missionType = MissionType::Single;
  // Kept for content compatibility; the skip price is computed from the mission level.
  int gemCost = 0;
  // Coins paid when the mission is completed in play (or skipped).
  int coinReward = 0;
  // Gems paid with the coins: the one way play earns the gems a continue costs.
  int gemReward = 0;
};
