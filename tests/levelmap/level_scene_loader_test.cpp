/*
 * Drives a level scene loader frame by frame against an engine whose scenes are registered with
 * empty builders. A request sets the current level and starts an asynchronous load, and the
 * arrival event fires once the level's scene and its companions are in. The tests step the engine
 * by hand because what they check depends on how far a load has come.
 */
#include "levelmap/level_scene_loader.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/levelmap/level_map_package.h"
#include "tests/levelmap/level_map_fixture.h"

namespace {

constexpr float FRAME = 1.0f / 60;

// "Forest" has a group of its own name holding two companion levels.
LevelConfiguration WithCompanions() {
  LevelConfiguration c = ThreeWorlds();
  MapLevelGroup main{"Main", 9, {FixtureLevel("Forest", LevelType::Level, "Main", 9, 20)}};
  // The scene's name differs from the level's, so the expected stack shows that the loader lists
  // the scene for the main level.
  main.levels[0].scene = "ForestScene";
  MapLevelGroup companions{"Forest", 10, {}};
  companions.levels.push_back(FixtureLevel("ForestSky", LevelType::Other, "Forest", 10, 21));
  companions.levels.push_back(FixtureLevel("ForestSound", LevelType::Other, "Forest", 10, 22));
  c.groups.push_back(std::move(main));
  c.groups.push_back(std::move(companions));
  return c;
}

class LevelSceneLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* scene : {"ForestScene", "ForestSky", "ForestSound", "Game", "Menu"})
      engine.scenes().Register(scene, [](Scene&) {});
    engine.levelMap().SetConfiguration(WithCompanions());
    // The loader outlives the loads it makes.
    GameObject& o = engine.scenes().persistentScene().CreateObject("Loader");
    loader = o.AddComponent<LevelSceneLoader>();
    loader->OnSceneLoaded.Add([this] { ++arrivals; });
    // A frame passes before any request so that the loader has started, which is what makes it the
    // current one.
    engine.Step(FRAME);
  }
  Engine engine;
  LevelSceneLoader* loader = nullptr;
  int arrivals = 0;
};

TEST_F(LevelSceneLoaderTest, ALevelWithTwoCompanionsArrivesWithTheThirdScene) {
  loader->LoadAsync("Forest");
  ASSERT_TRUE(loader->currentMultiSceneStack);
  EXPECT_EQ(*loader->currentMultiSceneStack, (std::vector<std::string>{"ForestScene", "ForestSky", "ForestSound"}));
  // Two frames bring in the main scene. The companions are then loaded by hand, in the reverse of
  // the stack's order, to show that arrival depends on the set being complete and not on its
  // order.
  engine.Step(FRAME);
  engine.Step(FRAME);
  EXPECT_EQ(engine.levelMap().CurrentLevelName(), "Forest");
  EXPECT_EQ(arrivals, 0);
  engine.scenes().LoadSceneNow("ForestSound", LoadSceneMode::Additive);
  EXPECT_EQ(arrivals, 0);
  engine.scenes().LoadSceneNow("ForestSky", LoadSceneMode::Additive);
  EXPECT_EQ(arrivals, 1);
}

TEST_F(LevelSceneLoaderTest, AnAutoLockedLoaderTakesOnlyItsFirstRequest) {
  loader->LoadAsync("A1");
  engine.Step(FRAME);
  engine.Step(FRAME);
  // The first load has to be finished here, otherwise the refusal of A2 could come from a running
  // load instead of the lock.
  ASSERT_TRUE(loader->async && loader->async->isDone());
  loader->LoadAsync("A2");
  EXPECT_EQ(engine.levelMap().CurrentLevelName(), "A1");
  loader->isAutoLock = false;
  loader->LoadAsync("A2");
  EXPECT_EQ(engine.levelMap().CurrentLevelName(), "A2");
  // Not while that one runs.
  loader->LoadAsync("B1");
  EXPECT_EQ(engine.levelMap().CurrentLevelName(), "A2");
}

TEST_F(LevelSceneLoaderTest, ProgressIsReportedAsATenthAheadInPercent) {
  std::vector<float> shown;
  loader->OnProgressChanged.Add([&shown](float p) { shown.push_back(p); });
  loader->LoadAsync("A1");
  engine.Step(FRAME);  // asked: 0
  engine.Step(FRAME);  // prepared, then in: done, no last report
  engine.Step(FRAME);
  ASSERT_FALSE(shown.empty());
  EXPECT_FLOAT_EQ(shown.front(), 10);
  // A finished load would show as (1 + 0.1) * 100 = 110, so staying below that means completion
  // itself is not reported.
  for (float p : shown) EXPECT_LT(p, 110);
  // The tenth is added before scaling: (0.45 + 0.1) * 100 = 55. A progress of 0.9 therefore
  // already shows as 100.
  EXPECT_FLOAT_EQ(LevelSceneLoader::ShownProgress(0.45f), 55);
  EXPECT_FLOAT_EQ(LevelSceneLoader::ShownProgress(0.9f), 100);
}

TEST_F(LevelSceneLoaderTest, AnUnknownLevelTracksOnlyAnEmptyPathAndLoadsNothing) {
  loader->LoadAsync("Nowhere");
  EXPECT_EQ(loader->async, nullptr);
  // The unknown name is not taken over as the current level either.
  EXPECT_EQ(engine.levelMap().CurrentLevelName(), "");
}

TEST_F(LevelSceneLoaderTest, TheLoaderThatStartedLastIsTheCurrentOneUntilItGoes) {
  EXPECT_EQ(LevelSceneLoader::Current(engine), loader);
  loader->gameObject().Destroy();
  // The check follows a frame, giving the destruction time to take effect.
  engine.Step(FRAME);
  EXPECT_EQ(LevelSceneLoader::Current(engine), nullptr);
}

}  // namespace
