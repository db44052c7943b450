// The run scene's own screens as a player meets them: the mission list at the start and on pause, the
// results that a tap skips, and the best score they keep.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "autopilot/headless_run.h"
#include "missions/mission_display.h"
#include "missions/mission_display_controller.h"
#include "missions/mission_system.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/storage/world_variable.h"
#include "platform/storage/world_variable_store.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_text.h"
#include "run/best_score.h"
#include "run/result_display_handler.h"
#include "scenes/game_scene_parts.h"
#include "tests/e2e/headless_fixture.h"
#include "tests/platform/scoped_temp_dir.h"

namespace {

constexpr int FPS = 60;

template <class T>
T* Find(Engine& engine) {
  for (const auto& scene : engine.scenes().loadedScenes())
    if (T* t = scene->FindObjectOfType<T>(true)) return t;
  return nullptr;
}

bool Visible(Engine& engine, const char* name) {
  UiElement* e = engine.uiElements().Find(name);
  return e && e->isVisible() && e->gameObject().activeInHierarchy();
}

std::vector<std::string> MissionRows(Engine& engine) {
  std::vector<std::string> rows;
  MissionSystem* system = Find<MissionSystem>(engine);
  for (MissionDisplayController* row : system->missionDisplay->missionDisplays)
    rows.push_back(row->missionText->text());
  return rows;
}

class RunInterfaceTest : public QuietHeadlessTest {};

TEST_F(RunInterfaceTest, MissionListShowsAsTheRunStartsAndWhilePaused) {
  HeadlessOptions o = Options(1, 40);
  std::vector<std::string> atStart, paused;
  bool shownAtStart = false, goneAfterStart = true, shownPaused = false, goneAfterResume = false;
  o.onFrame = [&](Engine& engine) {
    int64_t frame = engine.time().frameCount();
    if (frame == FPS / 2) {
      shownAtStart = Visible(engine, MissionDisplay::ELEMENT);
      atStart = MissionRows(engine);
    }
    if (frame == 6 * FPS) goneAfterStart = !Visible(engine, MissionDisplay::ELEMENT);
    if (frame == 30 * FPS) engine.gestures().QueueButton("PauseButton");
    if (frame == 30 * FPS + 2) {
      shownPaused = Visible(engine, MissionDisplay::ELEMENT);
      paused = MissionRows(engine);
      engine.gestures().QueueButton("ResumeButton");
    }
    if (frame == 31 * FPS) goneAfterResume = !Visible(engine, MissionDisplay::ELEMENT);
  };
  HeadlessRun::Run(o);
  EXPECT_TRUE(shownAtStart);
  EXPECT_EQ(atStart,
            (std::vector<std::string>{"Jump 5 times", "Collect 20 coins in one run", "Ride 500 m in total (0%)"}));
  EXPECT_TRUE(goneAfterStart);
  EXPECT_TRUE(shownPaused);
  ASSERT_EQ(paused.size(), 3u);
  // Half a minute in, the accumulated ride shows how far it has come.
  EXPECT_NE(paused[2], atStart[2]);
  EXPECT_EQ(paused[2].rfind("Ride 500 m in total (", 0), 0u) << paused[2];
  EXPECT_TRUE(goneAfterResume);
}

// A rider who never jumps crashes at the tutorial's rock and declines the offer: the results follow.
struct ResultsWatch {
  int64_t resultsAt = -1, finishedAt = -1;
  bool allLinesAfterTap = false;
  std::string totalText, bestText;
  bool newBest = false;
  // The pause button during the ride, and once the results run.
  bool pauseWhileRiding = false, pauseAtResults = true;
};

ResultsWatch WatchResults(const std::string& dataDir, bool tap) {
  HeadlessOptions o = Options(3, 120);
  o.mode = AutopilotMode::NeverJump;
  o.dataDir = dataDir;
  ResultsWatch w;
  o.onFrame = [&](Engine& engine) {
    int64_t frame = engine.time().frameCount();
    auto* results = Find<ResultDisplayHandler>(engine);
    if (w.resultsAt < 0) w.pauseWhileRiding = w.pauseWhileRiding || Visible(engine, PAUSE_BUTTON);
    if (w.resultsAt < 0 && results->isSequenceRunning()) {
      w.resultsAt = frame;
      w.pauseAtResults = Visible(engine, PAUSE_BUTTON);
      if (tap) engine.gestures().QueueTap();
    }
    if (tap && w.resultsAt >= 0 && frame == w.resultsAt + 2) {
      w.allLinesAfterTap = !results->isSequenceRunning();
      for (UiElement* line : results->resultsElements) w.allLinesAfterTap = w.allLinesAfterTap && line->isVisible();
    }
    if (w.finishedAt < 0 && Visible(engine, "RestartButton")) {
      w.finishedAt = frame;
      w.totalText = results->resultsTexts.back()->text();
      w.bestText = Find<BestScore>(engine)->bestText->text();
      w.newBest = Visible(engine, "NewBest");
    }
  };
  nlohmann::json s = HeadlessRun::Run(o);
  EXPECT_EQ(s["endedBy"], "crash");
  EXPECT_EQ(std::to_string(s["totalScore"].get<int>()), w.totalText);
  return w;
}

TEST_F(RunInterfaceTest, TapOnTheResultsShowsThemAllAtOnce) {
  ResultsWatch played = WatchResults("", false);
  ResultsWatch skipped = WatchResults("", true);
  ASSERT_GE(played.resultsAt, 0);
  ASSERT_GE(skipped.finishedAt, 0);
  EXPECT_TRUE(played.pauseWhileRiding);
  EXPECT_FALSE(played.pauseAtResults);
  EXPECT_TRUE(skipped.allLinesAfterTap);
  EXPECT_EQ(skipped.totalText, played.totalText);
  // Six lines at 0.3 + 0.4 s each play for about four seconds; skipped, only the stars' pop is left.
  EXPECT_GT(played.finishedAt - played.resultsAt, 4 * FPS);
  EXPECT_LT(skipped.finishedAt - skipped.resultsAt, FPS);
}

int StarsShown(Engine& engine) {
  int shown = 0;
  for (UiElement* e : engine.uiElements().all()) shown += e->elementName == "ResultStar" && e->isVisible() ? 1 : 0;
  return shown;
}

TEST_F(RunInterfaceTest, TapWhileTheStarsPopShowsTheRestAtOnce) {
  // A steady rider earns two or three stars; the first such run of these seeds is taken.
  for (uint64_t seed = 15; seed < 40; ++seed) {
    HeadlessOptions o = Options(seed, 180);
    o.skill = 0.5f;
    int64_t tappedAt = -1, allAt = -1;
    int earned = 0;
    o.onFrame = [&](Engine& engine) {
      if (WorldVariable* v = engine.worldVariables().Find("Stars_Earned")) earned = v->Value();
      int shown = StarsShown(engine);
      if (tappedAt < 0 && shown == 1 && earned > 1) {
        engine.gestures().QueueTap();
        tappedAt = engine.time().frameCount();
      }
      if (allAt < 0 && tappedAt >= 0 && shown == earned) allAt = engine.time().frameCount();
    };
    nlohmann::json s = HeadlessRun::Run(o);
    if (s["endedBy"] != "crash" || s["starsEarned"].get<int>() < 2) continue;
    SCOPED_TRACE(seed);
    ASSERT_GE(tappedAt, 0);
    // Played, the next star follows the first one's 0.35 s pop.
    EXPECT_GE(allAt, 0);
    EXPECT_LE(allAt - tappedAt, 2);
    return;
  }
  FAIL() << "no run of these seeds earned two stars";
}

TEST_F(RunInterfaceTest, ResultsShowTheBestScoreAndMarkANewOne) {
  ScopedTempDir dir;
  ResultsWatch first = WatchResults(dir.Path().string(), true);
  EXPECT_TRUE(first.newBest);
  EXPECT_EQ(first.bestText, "Best " + first.totalText);
  // The next run (without the tutorial) is measured against it; the best is kept across app starts.
  ResultsWatch second = WatchResults(dir.Path().string(), true);
  int firstTotal = std::stoi(first.totalText), secondTotal = std::stoi(second.totalText);
  EXPECT_NE(firstTotal, secondTotal);
  EXPECT_EQ(second.newBest, secondTotal > firstTotal);
  EXPECT_EQ(second.bestText, "Best " + std::to_string(std::max(firstTotal, secondTotal)));
}

}  // namespace
