#include "missions/mission_summary.h"

#include <cmath>

#include "missions/mission.h"
#include "missions/mission_data.h"
#include "missions/mission_system.h"

void WriteMissionSummary(const MissionSystem& system, int startIndex, int startLevelNumber,
                         const std::vector<std::string>& completedThisRun, nlohmann::json& out) {
  out["missionLevel"] = {
      {"start", {{"index", startIndex}, {"levelNumber", startLevelNumber}}},
      {"end", {{"index", system.currentIndex()}, {"levelNumber", system.currentLevelNumber()}}},
  };
  out["missionsCompleted"] = completedThisRun;
  nlohmann::json missions = nlohmann::json::array();
  for (const auto& mission : system.levelMissions) {
    missions.push_back({
        {"id", mission->missionData->ID},
        {"completed", mission->isCompleted},
        {"percent", static_cast<int>(std::floor(mission->GetCompletionPercentage()))},
    });
  }
  out["missions"] = std::move(missions);
}
