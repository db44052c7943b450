/*
 * Plays eight headless runs one after another on a single save directory and checks that mission
 * levels, coins and stored goal progress carry over from each run to the next. Expected rewards
 * come from content/missions.json, while the figures under test come from the JSON summary each
 * run returns. The order of the runs matters, because the level index, the purse and the stored
 * goal value of one run are the baseline for the next.
 */
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "autopilot/headless_run.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/storage/preferences.h"
#include "tests/platform/scoped_temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct MissionFacts {
  std::map<std::string, int> reward;
  std::map<std::string, std::string> type;
  std::map<std::string, std::string> firstGoal;
};

MissionFacts ReadMissions() {
  nlohmann::json d = nlohmann::json::parse(std::ifstream(fs::path(PELKA_SOURCE_DIR) / "content" / "missions.json"));
  MissionFacts f;
  for (const auto& level : d["levels"])
    for (const auto& m : level["missionsThisLevel"]) {
      f.reward[m["ID"]] = m["coinReward"];
      f.type[m["ID"]] = m["missionType"];
      // Only the goal at index 0 is kept; its ID serves as the preference key under which the
      // goal's progress is stored.
      f.firstGoal[m["ID"]] = m["missionGoals"][0]["ID"];
    }
  return f;
}

// Opens a second engine on the save directory after the run has returned, so the value comes from
// storage and not from the run's memory. A missing key reads as 0.
int StoredPreference(const fs::path& dir, const std::string& key) {
  EngineOptions eo;
  eo.dataDir = dir.string();
  Engine engine(eo);
  return engine.preferences().GetInt(key, 0);
}

TEST(MissionsRunTest, RunsSharingASaveClimbTheLadderAndPayEachMissionOnce) {
  Log::SetQuiet(true);
  ScopedTempDir dir;
  MissionFacts facts = ReadMissions();
  std::set<std::string> completed;
  int coins = 0;
  int previousEnd = 0;
  bool sawGoalsInTotal = false;
  // -2 means no run has been read yet; it matches neither check below, so the first run only
  // records its value.
  int accumulatedProgress = -2;
  for (uint64_t run = 0; run < 8; ++run) {
    HeadlessOptions o;
    o.seed = 100 + run;
    o.seconds = 240;
    o.skill = 0.3f;
    o.dataDir = dir.Path().string();
    o.contentDir = fs::path(PELKA_SOURCE_DIR) / "content";
    nlohmann::json s = HeadlessRun::Run(o);
    // Each run starts where the last one left the ladder.
    EXPECT_EQ(s["missionLevel"]["start"]["index"].get<int>(), previousEnd) << "run " << run;
    previousEnd = s["missionLevel"]["end"]["index"].get<int>();
    int rewards = 0;
    for (const auto& id : s["missionsCompleted"]) {
      // The set spans all eight runs, so an ID that comes back in a later run fails here too.
      EXPECT_TRUE(completed.insert(id.get<std::string>()).second) << id << " completed twice";
      rewards += facts.reward[id.get<std::string>()];
    }
    // The purse grows by the coins picked up plus each completed mission's reward, once.
    EXPECT_EQ(s["coins"].get<int>(), coins + s["coinsCollected"].get<int>() + rewards) << "run " << run;
    coins = s["coins"].get<int>();
    if (s["endedBy"] == "crash" && s["goalsCompleted"].get<int>() > 0) {
      sawGoalsInTotal = true;
      // For example, distance 500, score 100, 20 coins, 1 high five, no gaps and 1 goal give 500 +
      // 100 + 200 + 200 + 0 + 2000 = 3000.
      int total = s["distance"].get<int>() + s["score"].get<int>() + 10 * s["coinsCollected"].get<int>() +
                  200 * s["highFives"].get<int>() + 1000 * s["gapsJumped"].get<int>() +
                  2000 * s["goalsCompleted"].get<int>();
      EXPECT_EQ(s["totalScore"].get<int>(), total);
    }
    // An accumulated goal's stored progress never falls back between runs (-1 once complete).
    int stored = StoredPreference(dir.Path(), facts.firstGoal["m03_jumps"]);
    // Going from 3 to 5 passes, and so does 5 to -1, since that is completion; 5 to 2 fails.
    if (accumulatedProgress >= 0 && stored != -1) {
      EXPECT_GE(stored, accumulatedProgress);
    }
    if (accumulatedProgress == -1) {
      EXPECT_EQ(stored, -1);
    }
    accumulatedProgress = stored;
  }
  EXPECT_GE(previousEnd, 2);
  // Without this, the total score formula could go unchecked in all eight runs and the test would
  // still pass.
  EXPECT_TRUE(sawGoalsInTotal);
  Log::SetQuiet(false);
}

}  // namespace
