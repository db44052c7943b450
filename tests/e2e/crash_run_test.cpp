// A crash and what follows it, played through the gestures a player makes: the continue offer, the rider after a
// Continue, the fall into a gap, the pause and back key around the offer and results.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "autopilot/headless_run.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/spline/spline_follower.h"
#include "platform/storage/world_variable_store.h"
#include "platform/ui/ui_element.h"
#include "platform/view/follow_camera.h"
#include "run/gap_killable_listener.h"
#include "run/jump_controller.h"
#include "run/obstacle_killable_listener.h"
#include "run/pelka_timer.h"
#include "scenes/run_stats.h"
#include "tests/e2e/content_with_only.h"
#include "tests/platform/scoped_temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Seed 1 without the autopilot: the rider never jumps and hits the tutorial's rock; after the crash's slow motion the
// continue offer is up from frame 763 until about frame 1060.
constexpr int OFFER_FRAME = 770;
constexpr int CONTINUE_FRAME = 830;

class CrashRunTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetQuiet(true); }
  void TearDown() override { Log::SetQuiet(false); }

  HeadlessOptions Options(uint64_t seed, double seconds) const {
    HeadlessOptions o;
    o.seed = seed;
    o.seconds = seconds;
    o.contentDir = fs::path(PELKA_SOURCE_DIR) / "content";
    return o;
  }

  // A replay of the given gesture lines ("frame gesture ..."), played instead of the autopilot.
  HeadlessOptions Replay(uint64_t seed, double seconds, const std::vector<std::string>& lines) {
    HeadlessOptions o = Options(seed, seconds);
    fs::path file = dir / ("replay" + std::to_string(++replays) + ".txt");
    std::ofstream out(file);
    for (const std::string& line : lines) out << line << '\n';
    o.replayFile = file.string();
    return o;
  }

  std::filesystem::path ContentWithOnly(const std::string& name) const { return ::ContentWithOnly(dir.Path(), name); }

  static JumpController* Rider(Engine& engine) { return engine.scenes().FindObjectOfType<JumpController>(); }
  static RunStats* Stats(Engine& engine) { return engine.scenes().FindObjectOfType<RunStats>(true); }
  static int Variable(Engine& engine, const char* name) { return engine.worldVariables().Find(name)->Value(); }
  static bool Visible(Engine& engine, const char* element) {
    UiElement* e = engine.uiElements().Find(element);
    return e && !e->gameObject().isDestroyed() && e->gameObject().activeInHierarchy();
  }

  ScopedTempDir dir;
  int replays = 0;
};

// A tap under the offer must not reach the rider, and a continue leaves her able to jump.
TEST_F(CrashRunTest, ATapUnderTheOfferDoesNotJumpAndAfterTheContinueEveryTapJumps) {
  std::vector<std::string> lines = {std::to_string(OFFER_FRAME) + " tap",
                                    std::to_string(CONTINUE_FRAME) + " button ContinueButton"};
  // Two taps on the flat between the rock and the gap, the second after the first jump has landed.
  lines.push_back("845 tap");
  lines.push_back("910 tap");
  HeadlessOptions o = Replay(1, 30, lines);
  bool airborneUnderOffer = false, airborneAfterContinue = true;
  o.onFrame = [&](Engine& engine) {
    int64_t frame = engine.time().frameCount();
    if (frame == OFFER_FRAME + 1) airborneUnderOffer = Rider(engine)->isAirborne;
    if (frame == CONTINUE_FRAME + 2) airborneAfterContinue = Rider(engine)->isAirborne;
  };
  nlohmann::json s = HeadlessRun::Run(o);
  EXPECT_FALSE(airborneUnderOffer);
  EXPECT_FALSE(airborneAfterContinue);
  EXPECT_EQ(s["continues"], 1);
  EXPECT_EQ(s["landings"], 2) << "both taps after the continue jumped";
}

// One offer sells one continue, and never for more gems than the player has.
TEST_F(CrashRunTest, TwoPressesInOneFrameBuyOneContinue) {
  std::string press = std::to_string(CONTINUE_FRAME) + " button ContinueButton";
  HeadlessOptions o = Replay(1, 30, {press, press});
  int gemsBefore = -1;
  o.onFrame = [&](Engine& engine) {
    if (gemsBefore < 0) gemsBefore = Variable(engine, "Gems");
  };
  nlohmann::json s = HeadlessRun::Run(o);
  EXPECT_EQ(s["continues"], 1);
  EXPECT_EQ(gemsBefore - s["gems"].get<int>(), 5) << "the first price only";
}

TEST_F(CrashRunTest, APressAfterTheCountdownRanOutBuysNothing) {
  HeadlessOptions o = Replay(1, 40, {});
  int gemsBefore = -1;
  bool pressed = false;
  o.onFrame = [&](Engine& engine) {
    if (gemsBefore < 0) gemsBefore = Variable(engine, "Gems");
    auto* timer = engine.scenes().FindObjectOfType<PelkaTimer>();
    // The countdown has run out but the offer is still on screen this frame: press at once.
    if (!pressed && timer && !timer->timerActive) {
      engine.gestures().QueueButton("ContinueButton");
      pressed = true;
    }
  };
  nlohmann::json s = HeadlessRun::Run(o);
  ASSERT_TRUE(pressed);
  EXPECT_EQ(s["endedBy"], "crash");
  EXPECT_EQ(s["continues"], 0);
  EXPECT_EQ(s["gems"].get<int>(), gemsBefore);
}

// Tricks are done in the air; swipes on the ground do nothing.
TEST_F(CrashRunTest, SwipesOnTheGroundDoNoTricksSwipesInTheAirDo) {
  std::vector<std::string> lines;
  for (int i = 0; i < 10; ++i) lines.push_back(std::to_string(100 + i * 20) + " swipe 0 120");
  lines.push_back("320 tap");
  HeadlessOptions ground = Replay(1, 8, lines);
  nlohmann::json s = HeadlessRun::Run(ground);
  EXPECT_EQ(s["tricks"], 0);
  EXPECT_EQ(s["score"], 0);
  EXPECT_EQ(s["landings"], 1);

  HeadlessOptions air = Replay(1, 8, {"320 tap", "326 swipe 0 120"});
  s = HeadlessRun::Run(air);
  EXPECT_EQ(s["tricks"], 1);
  EXPECT_GT(s["score"].get<int>(), 0);
}

// She falls into a gap under physics while the camera lets go, and the distance stops at the crash (the results
// And the heads-up display agree).
TEST_F(CrashRunTest, RidingIntoAGapSheFallsInWhileTheCameraAndTheDistanceStay) {
  HeadlessOptions o = Options(5, 60);
  o.contentDir = ContentWithOnly("GapShort");
  o.mode = AutopilotMode::NeverJump;
  int crashFrame = -1, distanceAtCrash = -1;
  float yAtCrash = 0, lowestY = 0;
  Vec2 cameraAtCrash{};
  float cameraMoved = 0;
  int distanceChanges = 0;
  o.onFrame = [&](Engine& engine) {
    RunStats* stats = Stats(engine);
    JumpController* rider = Rider(engine);
    FollowCamera* camera = engine.scenes().FindObjectOfType<FollowCamera>();
    float y = rider->transform().position().y;
    if (crashFrame < 0 && stats->crashes > 0) {
      crashFrame = static_cast<int>(engine.time().frameCount());
      distanceAtCrash = Variable(engine, "Distance");
      yAtCrash = lowestY = y;
      cameraAtCrash = camera->focusPoint();
      return;
    }
    if (crashFrame < 0) return;
    lowestY = std::min(lowestY, y);
    cameraMoved = std::max(cameraMoved, (camera->focusPoint() - cameraAtCrash).Length());
    if (Variable(engine, "Distance") != distanceAtCrash) ++distanceChanges;
    EXPECT_FALSE(rider->GetComponent<Rigidbody>()->isKinematic());
  };
  nlohmann::json s = HeadlessRun::Run(o);
  ASSERT_GT(crashFrame, 0);
  EXPECT_EQ(s["endedBy"], "crash");
  EXPECT_EQ(s["gapsJumped"], 0);
  EXPECT_LT(lowestY, yAtCrash - 10) << "she fell into the gap";
  EXPECT_LT(cameraMoved, 1.0f) << "the camera let her go";
  EXPECT_EQ(distanceChanges, 0);
  EXPECT_EQ(s["distance"], distanceAtCrash);
}

// A rider who leaves the ground before the gap's edge is not in the gap, however close to it.
TEST_F(CrashRunTest, AJumpTakenRightAtTheEdgeClearsTheGap) {
  HeadlessOptions o = Options(6, 40);
  o.contentDir = ContentWithOnly("GapShort");
  o.mode = AutopilotMode::NeverJump;
  int taps = 0;
  o.onFrame = [&](Engine& engine) {
    JumpController* rider = Rider(engine);
    auto* follower = rider->GetComponent<SplineFollower>();
    if (rider->isAirborne || !follower->follow || follower->followSpeed < 1) return;
    float x = rider->transform().position().x;
    std::vector<GapKillableListener*> gaps;
    for (const auto& scene : engine.scenes().loadedScenes()) scene->FindObjectsOfType(gaps, true);
    for (GapKillableListener* gap : gaps) {
      if (!gap->gameObject().activeInHierarchy()) continue;
      float edge = gap->transform().position().x;
      // The tap lands before the next physics step: she takes off within that step's ride (0.3 units) short of the
      // edge.
      if (x < edge - 0.32f || x >= edge) continue;
      engine.gestures().QueueTap();
      ++taps;
      return;
    }
  };
  nlohmann::json s = HeadlessRun::Run(o);
  EXPECT_GE(taps, 10);
  EXPECT_EQ(s["crashes"], 0);
  EXPECT_GE(s["gapsJumped"].get<int>(), 10);
}

// Taps once so that she leaves the ground just short of the next rock and meets it still rising. True once it has
// Tapped.
bool TapUpIntoARock(Engine& engine, JumpController& rider) {
  float x = rider.transform().position().x;
  std::vector<ObstacleKillableListener*> rocks;
  for (const auto& scene : engine.scenes().loadedScenes()) scene->FindObjectsOfType(rocks, true);
  for (ObstacleKillableListener* rock : rocks) {
    if (!rock->gameObject().activeInHierarchy()) continue;
    // Her front is half a unit ahead; the tap lands before the next physics step.
    float left = rock->transform().position().x - 0.45f;
    float front = x + 0.5f + 0.2f;
    if (front > left - 0.3f && front < left - 0.1f) {
      engine.gestures().QueueTap();
      return true;
    }
  }
  return false;
}

// A crash in the air does not leave her unable to jump after the continue.
TEST_F(CrashRunTest, AfterACrashInTheAirAContinueLeavesHerAbleToJump) {
  HeadlessOptions o = Options(7, 40);
  o.contentDir = ContentWithOnly("RockSingle");
  o.mode = AutopilotMode::NeverJump;
  o.continues = 1;
  bool tapped = false;
  int continuedAt = -1, landingsBefore = 0;
  o.onFrame = [&](Engine& engine) {
    JumpController* rider = Rider(engine);
    RunStats* stats = Stats(engine);
    if (!tapped) tapped = TapUpIntoARock(engine, *rider);
    int64_t frame = engine.time().frameCount();
    if (continuedAt < 0 && stats->continues == 1) {
      continuedAt = static_cast<int>(frame);
      landingsBefore = stats->landings;
    }
    // Past the rock, on the flat: one tap.
    if (continuedAt > 0 && frame == continuedAt + 150) engine.gestures().QueueTap();
  };
  nlohmann::json s = HeadlessRun::Run(o);
  ASSERT_TRUE(tapped);
  ASSERT_GT(continuedAt, 0);
  EXPECT_EQ(landingsBefore, 0) << "coming down after the crash is no landing";
  EXPECT_EQ(s["landings"].get<int>(), 1) << "the tap after the continue jumped and she landed";
}

// A crashed rider's body does not fly off; the distance shown is the one the results count.
TEST_F(CrashRunTest, ARockHitInTheAirStopsHerRiseAndTheDistance) {
  HeadlessOptions o = Options(7, 60);
  o.contentDir = ContentWithOnly("RockSingle");
  o.mode = AutopilotMode::NeverJump;
  bool tapped = false;
  int crashFrame = -1, distanceAtCrash = -1, distanceChanges = 0;
  float yAtCrash = 0, highestY = 0;
  bool airborneAtCrash = false;
  o.onFrame = [&](Engine& engine) {
    JumpController* rider = Rider(engine);
    RunStats* stats = Stats(engine);
    float y = rider->transform().position().y;
    if (!tapped) tapped = TapUpIntoARock(engine, *rider);
    if (crashFrame < 0 && stats->crashes > 0) {
      crashFrame = static_cast<int>(engine.time().frameCount());
      distanceAtCrash = Variable(engine, "Distance");
      yAtCrash = highestY = y;
      airborneAtCrash =
          rider->GetComponent<Rigidbody>()->velocity().y != 0 || !rider->GetComponent<SplineFollower>()->follow;
      return;
    }
    if (crashFrame < 0) return;
    highestY = std::max(highestY, y);
    if (Variable(engine, "Distance") != distanceAtCrash) ++distanceChanges;
  };
  nlohmann::json s = HeadlessRun::Run(o);
  ASSERT_TRUE(tapped);
  ASSERT_GT(crashFrame, 0);
  EXPECT_TRUE(airborneAtCrash);
  EXPECT_EQ(s["jumps"], 1);
  EXPECT_LE(highestY, yAtCrash + 0.05f) << "she does not fly on up";
  EXPECT_EQ(distanceChanges, 0);
  EXPECT_EQ(s["distance"], distanceAtCrash);
}

// One modal panel at a time; the back key acts on the top one.
TEST_F(CrashRunTest, PauseAndBackKeyActOnlyOnThePanelOnTop) {
  // The last back key only matters where a pause was left open: the run could never end.
  HeadlessOptions o = Replay(1, 40, {"770 button PauseButton", "780 back", "830 back", "970 back"});
  bool pausedUnderOffer = true, offerGoneAfterBack = false, pauseOverResults = true, resultsUp = false;
  o.onFrame = [&](Engine& engine) {
    int64_t frame = engine.time().frameCount();
    if (frame == 775) pausedUnderOffer = engine.time().timeScale() == 0 || Visible(engine, "PausePanel");
    if (frame == 782) offerGoneAfterBack = !Visible(engine, "ContinueOffer");
    if (frame == 835) resultsUp = Visible(engine, "Results");
    if (frame == 835) pauseOverResults = engine.time().timeScale() == 0 || Visible(engine, "PausePanel");
  };
  nlohmann::json s = HeadlessRun::Run(o);
  EXPECT_FALSE(pausedUnderOffer);
  EXPECT_TRUE(offerGoneAfterBack) << "the back key said no thanks";
  EXPECT_TRUE(resultsUp);
  EXPECT_FALSE(pauseOverResults);
  EXPECT_EQ(s["continues"], 0);
  EXPECT_EQ(s["endedBy"], "crash");
}

}  // namespace
