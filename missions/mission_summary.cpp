/*
 * Reads the system's end state and the save to fill three keys of `out`, changing neither system
 * nor save.
 */
#include "missions/mission_summary.h"

#include <cmath>

#include "missions/mission.h"
#include "missions/mission_data.h"
#include "missions/mission_system.h"
#include "platform/engine/engine.h"
#include "platform/storage/preferences.h"

void WriteMissionSummary(const MissionSystem& system, int startIndex, int startLevelNumber,
                         const std::vector<std::string>& completedThisRun, nlohmann::json& out) {
  out["missionLevel"] = {
      {"start", {{"index", startIndex}, {"levelNumber", startLevelNumber}}},
      {"end", {{"index", system.currentIndex()}, {"levelNumber", system.currentLevelNumber()}}},
  };
  out["missionsCompleted"] = completedThisRun;
  const Preferences& prefs = system.engine().preferences();
  // Made an array up front, so a level without missions is written as [] and not as null.
  nlohmann::json missions = nlohmann::json::array();
  for (const auto& mission : system.levelMissions) {
    // Each entry becomes a JSON object, since all its parts are pairs led by a string. Flooring
    // keeps 99.9 percent at 99, so rounding cannot show 100 early.
    missions.push_back({
        {"id", mission->missionData->ID},
        // Reached in play is not enough: only what the save holds counts as completed.
        {"completed", mission->isCompleted && prefs.GetInt(mission->missionData->ID, 0) == MissionData::COMPLETE},
        {"percent", static_cast<int>(std::floor(mission->GetCompletionPercentage()))},
    });
  }
  out["missions"] = std::move(missions);
}
