// The run scene's own screens as a player meets them: the mission list at the start and on pause.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autopilot/headless_run.h"
#include "missions/mission_display.h"
#include "missions/mission_display_controller.h"
#include "missions/mission_system.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/ui_element.h"
#include "platform/ui_text.h"
#include "tests/e2e/headless_fixture.h"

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
  for (MissionDisplayController* row : system->missionDisplay->missionDisplays) rows.push_back(row->missionText->text());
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
  EXPECT_EQ(atStart, (std::vector<std::string>{"Jump 5 times", "Collect 20 coins in one run", "Ride 500 m in total (0%)"}));
  EXPECT_TRUE(goneAfterStart);
  EXPECT_TRUE(shownPaused);
  ASSERT_EQ(paused.size(), 3u);
  // Half a minute in, the accumulated ride shows how far it has come.
  EXPECT_NE(paused[2], atStart[2]);
  EXPECT_EQ(paused[2].rfind("Ride 500 m in total (", 0), 0u) << paused[2];
  EXPECT_TRUE(goneAfterResume);
}

}  // namespace
