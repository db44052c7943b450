/*
 * Rides whole games headless and judges each by the JSON summary that HeadlessRun::Run returns.
 * Each test starts from Options(seed, seconds), changes the few fields it needs and runs to a
 * crash or to the time limit. What the summary cannot show is read from the live engine in an
 * onFrame hook, whose captured locals are checked once the run has returned, or from the save
 * database the run leaves in its data folder. The expected total score is worked out here from the
 * summary's own counts, so the game's formula is checked against a second one.
 */
#include "autopilot/headless_run.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics.h"
#include "platform/spline/spline_computer.h"
#include "platform/spline/spline_follower.h"
#include "platform/storage/world_variable_store.h"
#include "run/jump_controller.h"
#include "scenes/game_content.h"
#include "scenes/return_when_passed.h"
#include "scenes/run_stats.h"
#include "tests/e2e/content_with_only.h"
#include "tests/e2e/edited_content.h"
#include "tests/e2e/headless_fixture.h"
#include "tests/e2e/save_snapshot.h"
#include "tests/platform/scoped_temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The summary without its measurements of this machine (frame times, memory).
nlohmann::json Deterministic(nlohmann::json s) {
  // These values differ between two runs of one seed, so whole summaries could not be compared
  // with them in. The summary is taken by value, which leaves the caller's copy complete.
  for (const char* key : {"frameUsFirstMinute", "frameUsLastMinute", "peakRssKb"}) s.erase(key);
  return s;
}

// The results formula, written out a second time. A distance of 100 with score 50, 3 coins, 1 high
// five and 1 gap gives 100 + 50 + 30 + 200 + 1000 = 1380.
int Total(const nlohmann::json& s) {
  return s["distance"].get<int>() + s["score"].get<int>() + 10 * s["coinsCollected"].get<int>() +
         200 * s["highFives"].get<int>() + 1000 * s["gapsJumped"].get<int>() + 2000 * s["goalsCompleted"].get<int>();
}

class HeadlessRunTest : public QuietHeadlessTest {};

TEST_F(HeadlessRunTest, AutopilotRidesTwoMinutesAcrossTheTrack) {
  nlohmann::json s = HeadlessRun::Run(Options(2, 120));
  EXPECT_EQ(s["endedBy"], "time");
  EXPECT_GE(s["segmentsSpawned"].get<int>(), 40);
  EXPECT_LE(s["segmentsLive"].get<int>(), 5 + 1);  // segmentCountLimit + 1
  EXPECT_GT(s["jumps"].get<int>(), 10);
  // The time limit may catch the rider in the air, so the last jump may have no landing.
  EXPECT_GE(s["landings"].get<int>(), s["jumps"].get<int>() - 1);
  EXPECT_GT(s["combos"].get<int>(), 5);
  EXPECT_GT(s["score"].get<int>(), 0);
}

// The start terrain is not pooled: once the rider is far past it, it leaves the world (its ground
// and colliders), and never while she can still see it.
TEST_F(HeadlessRunTest, TheStartTerrainLeavesOnceTheRiderIsFarPast) {
  HeadlessOptions o = Options(1, 40);
  size_t collidersWith = 0, collidersWithout = 0;
  float riderXWhenGone = 0;
  o.onFrame = [&](Engine& engine) {
    GameObject* start = engine.scenes().Find("InitialTerrain");
    // Overwritten on each frame that still has the terrain, so it ends as the count from the last
    // frame before the terrain left.
    if (start) collidersWith = engine.physics().colliderCount();
    // A riderXWhenGone other than 0 means the moment is already recorded; later frames must not
    // move it.
    if (start || riderXWhenGone != 0) return;
    collidersWithout = engine.physics().colliderCount();
    riderXWhenGone = engine.scenes().FindObjectOfType<JumpController>()->transform().position().x;
  };
  nlohmann::json s = HeadlessRun::Run(o);
  EXPECT_EQ(s["endedBy"], "time");
  // If the terrain never left, the position is still 0 and this fails. Together the two bounds
  // allow a window of 5 units: not before the margin, and not long after it.
  EXPECT_GT(riderXWhenGone, 60 + ReturnWhenPassed::MARGIN);
  EXPECT_LT(riderXWhenGone, 60 + ReturnWhenPassed::MARGIN + 5);
  EXPECT_LT(collidersWithout, collidersWith);  // its ground and triggers left the physics world
}

TEST_F(HeadlessRunTest, NeverJumpingEndsAtTheFirstObstacle) {
  HeadlessOptions o = Options(3, 120);
  o.mode = AutopilotMode::NeverJump;
  nlohmann::json s = HeadlessRun::Run(o);
  EXPECT_EQ(s["endedBy"], "crash");
  EXPECT_EQ(s["crashes"], 1);
  EXPECT_EQ(s["jumps"], 0);
  // The tutorial's rock stands in its second segment.
  EXPECT_LT(s["distance"].get<int>(), 150);
  EXPECT_EQ(s["totalScore"].get<int>(), Total(s));
}

TEST_F(HeadlessRunTest, ContinuesCostARisingPriceWithinARun) {
  HeadlessOptions o = Options(4, 300);
  o.mode = AutopilotMode::NeverJump;
  o.continues = 3;
  std::vector<int> charges;
  // -1 stands for no reading yet, so the first frame is not taken for a charge.
  int lastGems = -1;
  o.onFrame = [&](Engine& engine) {
    int gems = engine.worldVariables().Find("Gems")->Value();
    // Only a drop in the balance is a charge; a rise just becomes the new reading.
    if (lastGems >= 0 && gems < lastGems) charges.push_back(lastGems - gems);
    lastGems = gems;
  };
  nlohmann::json s = HeadlessRun::Run(o);
  EXPECT_EQ(s["continues"], 3);
  // Three crashes are bought off by the three continues, and the fourth ends the run.
  EXPECT_EQ(s["crashes"], 4);
  EXPECT_EQ(charges, (std::vector<int>{5, 10, 15}));  // initial, + increment, + 2 increments
  // The charges add up to 5 + 10 + 15 = 30.
  EXPECT_EQ(s["gems"], 60 - 30);
}

TEST_F(HeadlessRunTest, AfterAGapFallTheRiderGoesOnFromThePathAfterTheGap) {
  HeadlessOptions o = Options(5, 120);
  ScopedTempDir dir;
  o.contentDir = ContentWithOnly(dir.Path(), "GapShort");
  o.mode = AutopilotMode::NeverJump;
  o.continues = 1;
  // The expectations in the hook prove nothing if it never gets to them, so this flag is checked
  // after the run.
  bool checked = false;
  int lastContinues = 0;
  o.onFrame = [&](Engine& engine) {
    RunStats* stats = engine.scenes().FindObjectOfType<RunStats>(true);
    // Goes on only in the frame where the count of continues changes, before the ride carries the
    // follower away from the place it was put.
    if (!stats || stats->continues == lastContinues) return;
    lastContinues = stats->continues;
    auto* rider = engine.scenes().FindObjectOfType<JumpController>();
    auto* follower = rider->GetComponent<SplineFollower>();
    // A failed ASSERT leaves only this hook, not the test; checked then stays false.
    ASSERT_NE(follower->spline(), nullptr);
    EXPECT_EQ(follower->spline()->gameObject().name(), "GapPath");
    EXPECT_NEAR(follower->GetPercent(), 0.03, 0.01);
    EXPECT_TRUE(follower->follow);
    checked = true;
  };
  nlohmann::json s = HeadlessRun::Run(o);
  EXPECT_TRUE(checked);
  EXPECT_EQ(s["continues"], 1);
  EXPECT_EQ(s["crashes"], 2);  // rode on after the continue, then fell into the next gap
}

TEST_F(HeadlessRunTest, SameSeedGivesTheSameRunAndARecordingReplaysIt) {
  // The process id keeps test processes running side by side from sharing one recording.
  fs::path record = fs::temp_directory_path() / ("pelka-record-" + std::to_string(::getpid()) + ".txt");
  HeadlessOptions o = Options(7, 90);
  o.continues = 2;
  o.recordFile = record.string();
  nlohmann::json first = Deterministic(HeadlessRun::Run(o));
  // Without this the second run would write over the recording that the replay needs.
  o.recordFile.clear();
  nlohmann::json second = Deterministic(HeadlessRun::Run(o));
  EXPECT_EQ(first, second);
  // The continues setting is not repeated here, so the replay is not handed what the first run was
  // told.
  HeadlessOptions replay = Options(7, 90);
  replay.replayFile = record.string();
  EXPECT_EQ(Deterministic(HeadlessRun::Run(replay)), first);
  // Two runs in which nothing happened would match as well.
  EXPECT_GT(first["jumps"].get<int>(), 0);
  fs::remove(record);
}

TEST_F(HeadlessRunTest, ResultsTotalFollowsTheFormula) {
  // A clumsy rider crashes sooner or later; take the first seed whose run ends in the results.
  nlohmann::json s;
  // When no seed from 11 to 29 fits, s holds the last run, and the checks after the loop fail on
  // it.
  for (uint64_t seed = 11; seed < 30; ++seed) {
    HeadlessOptions o = Options(seed, 600);
    o.skill = 0;
    s = HeadlessRun::Run(o);
    if (s["endedBy"] == "crash" && s["score"].get<int>() > 0 && s["coinsCollected"].get<int>() > 0) break;
  }
  ASSERT_EQ(s["endedBy"], "crash");
  EXPECT_EQ(s["totalScore"].get<int>(), Total(s));
  EXPECT_GT(s["coinsCollected"].get<int>(), 0);
}

TEST_F(HeadlessRunTest, RunCutOffByTheTimeLimitEndsItsRoundAndKeepsItsMissions) {
  std::vector<int> thresholds = GameContent::Load(fs::path(PELKA_SOURCE_DIR) / "content").results.starThresholds;
  int goals = 0;
  for (uint64_t seed = 1; seed <= 3; ++seed) {
    SCOPED_TRACE(seed);
    // A fresh save for each seed, so missions completed by one run are not carried into the next.
    ScopedTempDir dir;
    HeadlessOptions o = Options(seed, 90);
    o.dataDir = dir.Path().string();
    nlohmann::json s = HeadlessRun::Run(o);
    ASSERT_EQ(s["endedBy"], "time");
    goals += s["goalsCompleted"].get<int>();
    EXPECT_EQ(s["totalScore"].get<int>(), Total(s));
    int stars = 0;
    // Reaching a threshold exactly earns its star. With thresholds of 1000, 2000 and 3000, a total
    // of 2000 would give two.
    for (int t : thresholds) stars += Total(s) >= t ? 1 : 0;
    EXPECT_EQ(s["starsEarned"].get<int>(), stars);

    // What the summary calls completed is in the save, and so is its pay.
    SaveSnapshot save = SaveSnapshot::Read(dir.Path() / "save.db");
    std::set<std::string> stored = save.CompletedMarkers();
    EXPECT_EQ(static_cast<int>(s["missionsCompleted"].size()), s["goalsCompleted"].get<int>());
    for (const auto& id : s["missionsCompleted"]) EXPECT_TRUE(stored.count(id.get<std::string>())) << id;
    for (const auto& m : s["missions"]) {
      if (m["completed"].get<bool>()) {
        EXPECT_TRUE(stored.count(m["id"].get<std::string>())) << m["id"];
      }
    }
    // A variable absent from the save reads as -1, which no balance of zero or more can match.
    EXPECT_EQ(save.Variable("coins").value_or(-1), s["coins"].get<int>());
    EXPECT_EQ(save.Variable("gems").value_or(-1), s["gems"].get<int>());
  }
  EXPECT_GT(goals, 0) << "the runs complete missions, or this shows nothing";
}

}  // namespace
