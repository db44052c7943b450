/*
 * Plays long headless runs with fixed seeds and checks the totals in their JSON summaries: changes
 * of daylight and scenery, powerups, coins, gaps and mystery boxes. Runs in one test share a
 * temporary data directory, so distance and pending boxes pass from one run to the next through
 * the save. The lengths and thresholds belong to the seeds beside them, and changing one can call
 * for changing the others.
 */
#include <filesystem>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "autopilot/headless_run.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/storage/preferences.h"
#include "tests/platform/scoped_temp_dir.h"

namespace {

namespace fs = std::filesystem;

HeadlessOptions Options(uint64_t seed, double seconds, const fs::path& dataDir) {
  HeadlessOptions o;
  o.seed = seed;
  o.seconds = seconds;
  o.continues = 20;
  o.dataDir = dataDir.string();
  o.contentDir = fs::path(PELKA_SOURCE_DIR) / "content";
  return o;
}

class TrackLifeRunTest : public ::testing::Test {
 protected:
  // The quiet setting belongs to Log as a whole and not to this fixture, so TearDown has to switch
  // it back.
  void SetUp() override { Log::SetQuiet(true); }
  void TearDown() override { Log::SetQuiet(false); }
  ScopedTempDir dir;
};

TEST_F(TrackLifeRunTest, TenMinutesSeeTheDayTurnTheSceneryAndEveryPowerup) {
  nlohmann::json s = HeadlessRun::Run(Options(21, 600, dir.Path()));
  const auto& env = s["environment"];
  EXPECT_GE(env["Sunrise"].get<int>(), 1);
  EXPECT_GE(env["Sunset"].get<int>(), 1);
  EXPECT_GE(env["ForestPass"].get<int>(), 1);
  EXPECT_GE(env["VillagePass"].get<int>(), 1);
  for (const char* p : {"Magnet", "Float", "Speed"}) EXPECT_GE(s["powerups"][p].get<int>(), 1) << p;
  // Coins land both in the run's count and in the player's purse.
  EXPECT_GT(s["coinsCollected"].get<int>(), 0);
  EXPECT_GE(s["coins"].get<int>(), s["coinsCollected"].get<int>());
  EXPECT_EQ(s["gapsJumped"].get<int>(), env["GapJump"].get<int>());
}

TEST_F(TrackLifeRunTest, DistanceOverRunsReleasesAMysteryBoxAndAMissedOneComesBack) {
  nlohmann::json first = HeadlessRun::Run(Options(31, 900, dir.Path()));
  // Preconditions for the box checks: the first run must stay under 15000 and both together must
  // reach it, as 9000 and 7000 would.
  ASSERT_LT(first["distance"].get<int>(), 15000);
  EXPECT_EQ(first["mysteryBoxes"]["spawned"], 0);
  nlohmann::json second = HeadlessRun::Run(Options(32, 600, dir.Path()));
  ASSERT_GE(first["distance"].get<int>() + second["distance"].get<int>(), 15000);
  EXPECT_EQ(second["mysteryBoxes"]["spawned"], 1);  // at most one per run

  // A box put out and not collected stays pending and is put out again in the next run.
  {
    EngineOptions eo;
    eo.dataDir = dir.Path().string();
    Engine engine(eo);
    // Writes the state of a missed box by hand. The enclosing block closes this engine before the
    // third run opens the same directory.
    engine.preferences().SetBool("PendingMysteryBox", true);
    engine.preferences().SetBool("SpawnMysteryBox", false);
    engine.preferences().Save();
  }
  nlohmann::json third = HeadlessRun::Run(Options(33, 300, dir.Path()));
  EXPECT_EQ(third["mysteryBoxes"]["spawned"], 1);
}

}  // namespace
