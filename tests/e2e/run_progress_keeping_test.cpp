// A player who pauses, switches away or closes the game mid-run keeps the missions the run has reached:
// they are in the save at once, and paid once however the run goes on.
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "autopilot/headless_run.h"
#include "missions/mission.h"
#include "missions/mission_data.h"
#include "missions/mission_system.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "tests/e2e/headless_fixture.h"
#include "tests/e2e/save_snapshot.h"
#include "tests/platform/scoped_temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::map<std::string, int> CoinRewards() {
  nlohmann::json d = nlohmann::json::parse(std::ifstream(fs::path(PELKA_SOURCE_DIR) / "content" / "missions.json"));
  std::map<std::string, int> reward;
  for (const auto& level : d["levels"])
    for (const auto& m : level["missionsThisLevel"]) reward[m["ID"]] = m["coinReward"];
  return reward;
}

// Returns the first completed mission in list order, which need not be the one completed first, or
// null while there is no MissionSystem or nothing is completed. The mission system keeps ownership
// of the mission.
const Mission* FirstReachedMission(Engine& engine) {
  MissionSystem* system = nullptr;
  for (const auto& scene : engine.scenes().loadedScenes())
    if (!system) system = scene->FindObjectOfType<MissionSystem>(true);
  if (!system) return nullptr;
  for (const auto& m : system->levelMissions)
    if (m->isCompleted) return m.get();
  return nullptr;
}

// One way to leave a run and the way back into it; the test calls the two in consecutive onFrame
// calls.
struct Leaving {
  const char* name;
  std::function<void(Engine&)> leave;  // the save is read in the frame after this
  std::function<void(Engine&)> comeBack;
};

class RunProgressKeepingTest : public QuietHeadlessTest {};

TEST_F(RunProgressKeepingTest, MissionsReachedBeforeLeavingAreSavedAtOnceAndPaidOnce) {
  const Leaving ways[] = {
      {"pause", [](Engine& e) { e.gestures().QueueButton("PauseButton"); },
       [](Engine& e) { e.gestures().QueueButton("ResumeButton"); }},
      // A pause taken while away stays on the return, until the player resumes.
      {"focus loss", [](Engine& e) { e.SetFocus(false); },
       [](Engine& e) {
         e.SetFocus(true);
         e.gestures().QueueButton("ResumeButton");
       }},
      {"quit", [](Engine& e) { e.Quit(); }, [](Engine&) {}},
  };
  std::map<std::string, int> rewards = CoinRewards();
  for (const Leaving& way : ways) {
    SCOPED_TRACE(way.name);
    ScopedTempDir dir;
    fs::path file = dir.Path() / "save.db";
    std::string reached;
    // Phase 0 waits for a completed mission, phase 1 reads the save on the next onFrame call, and
    // phase 2 lets the run play on untouched.
    int phase = 0;
    SaveSnapshot before, after;
    HeadlessOptions o = Options(1, 90);
    o.dataDir = dir.Path().string();
    o.onFrame = [&](Engine& engine) {
      if (phase == 0) {
        const Mission* m = FirstReachedMission(engine);
        if (!m) return;
        reached = m->missionData->ID;
        // Read before leaving, so that the marker found later can only have been stored by the
        // leaving itself.
        before = SaveSnapshot::Read(file);
        way.leave(engine);
        phase = 1;
        return;
      }
      if (phase != 1) return;
      // Read before coming back, so nothing that happens after the return can account for the
      // saved progress.
      after = SaveSnapshot::Read(file);
      way.comeBack(engine);
      phase = 2;
    };
    nlohmann::json s = HeadlessRun::Run(o);
    ASSERT_EQ(phase, 2) << "no mission was reached";
    EXPECT_FALSE(before.CompletedMarkers().count(reached)) << "stored only when the run is left";
    EXPECT_TRUE(after.CompletedMarkers().count(reached)) << reached;
    // At least the reward, not exactly, because coins picked up during the ride may be in the save
    // as well.
    EXPECT_GE(after.Variable("coins").value_or(0), rewards[reached]) << "its reward is in the save too";

    int paid = 0;
    int timesReached = 0;
    // The summary covers the whole run, including what was reached after the return, so a mission
    // completed again would be counted twice here.
    for (const auto& id : s["missionsCompleted"]) {
      paid += rewards[id.get<std::string>()];
      timesReached += id == reached ? 1 : 0;
    }
    EXPECT_EQ(timesReached, 1);
    // The save directory is new for each way, so the purse starts empty. With 30 coins collected
    // and missions paying 50 and 100, it must hold 180; paying the 50 again would make it 230.
    EXPECT_EQ(s["coins"].get<int>(), s["coinsCollected"].get<int>() + paid);
    EXPECT_EQ(s["goalsCompleted"].get<int>(), static_cast<int>(s["missionsCompleted"].size()));
  }
}

}  // namespace
