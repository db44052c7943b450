// A level's results in the real "Game" scene: after this run's stars, the stars the level holds.
#include <string>

#include <gtest/gtest.h>

#include "levelmap/level_result_star.h"
#include "levelmap/level_run.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/engine/engine.h"
#include "platform/flow/state_machine.h"
#include "platform/levelmap/level_map_package.h"
#include "platform/ui/ui_element.h"
#include "run/result_display_handler.h"
#include "scenes/game_content.h"
#include "scenes/game_scene.h"

namespace {

// Loads the real content and steps the real game scene, so the tests observe only what a level's
// components do by themselves.
class LevelResultsTest : public ::testing::Test {
 protected:
  LevelResultsTest() : content(GameContent::Load(PELKA_CONTENT_DIR)) { game_scene::Register(engine, content); }

  void Load(const std::string& level) {
    // The level is chosen before the scene loads because the scene's objects depend on it: Endless
    // gets no LevelRun.
    engine.levelMap().SetCurrentLevel(level);
    scene = &engine.scenes().LoadSceneNow(game_scene::NAME);
    engine.Step(1.0f / 60);
  }
  bool Shown(int star) {
    GameObject* o = scene->Find("LevelBestStar" + std::to_string(star));
    // A missing star object counts as not shown, so a false here does not prove that the star
    // exists.
    return o && o->GetComponent<UiElement>()->isVisible();
  }

  // Declared before the engine so that it is built first and destroyed last, as the scene is
  // registered with it.
  GameContent content;
  Engine engine;
  Scene* scene = nullptr;
};

TEST_F(LevelResultsTest, AFinishedLevelShowsTheStarsItHoldsOnceThisRunsStarsHaveShown) {
  LevelMapPackage& package = engine.levelMap();
  // Two stars from an earlier ride; this one scores too little for any.
  package.SetProperty("W1_L1", "star_1", true);
  package.SetProperty("W1_L1", "star_2", true);
  Load("W1_L1");
  auto* run = scene->FindObjectOfType<LevelRun>();
  ASSERT_NE(run, nullptr);
  // Finished at once.
  run->settings.distance = 0;
  auto* results = scene->FindObjectOfType<ResultDisplayHandler>(true);
  ASSERT_NE(results, nullptr);
  auto* stars = results->GetComponent<StateMachineHost>();
  ASSERT_NE(stars, nullptr);
  // At most 1800 frames, or 30 s. The loop ends on the frame the first star shows, so the state is
  // checked at that moment; if it never shows, the checks below fail.
  for (int i = 0; i < 60 * 30 && !Shown(1); ++i) {
    engine.Step(1.0f / 60);
    // Not before this run's stars are done.
    if (Shown(1)) {
      EXPECT_EQ(stars->activeStateName(), "Done");
    }
  }
  EXPECT_TRUE(run->finished);
  EXPECT_EQ(package.GetCompleted("W1_L1"), true);
  EXPECT_TRUE(Shown(1));
  EXPECT_TRUE(Shown(2));
  // The third star was never stored and this ride earns none, so it stays hidden.
  EXPECT_FALSE(Shown(3));
}

TEST_F(LevelResultsTest, TheEndlessRunHasNoLevelBest) {
  Load("Endless");
  EXPECT_EQ(scene->FindObjectOfType<LevelRun>(), nullptr);
  // Endless has no stars to hold, so the whole block is absent, not merely hidden.
  EXPECT_EQ(scene->Find("LevelBest"), nullptr);
}

}  // namespace
