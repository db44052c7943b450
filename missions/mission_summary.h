// The missions part of the headless run summary: the mission level at the start and end of the run,
// the missions completed in it, and the state of the missions current at the end.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class MissionSystem;

// Writes "missionLevel", "missionsCompleted" and "missions" into `out` (an object). "percent" is the
// whole-number percentage the mission list shows.
void WriteMissionSummary(const MissionSystem& system, int startIndex, int startLevelNumber,
                         const std::vector<std::string>& completedThisRun, nlohmann::json& out);
