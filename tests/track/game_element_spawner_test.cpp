/*
 * Checks when a spawner takes an element from the object pool and when it gives it back. A spawner
 * is configured first, then set off either by a mover touching it or by a direct SpawnElement
 * call, and the result is read from spawnedGameElement and the pool's spawn count. Mystery boxes
 * also depend on two stored preferences and a world variable, which together keep them to one per
 * run. OnDespawned ends the cycle and leaves the spawner empty for its next spawn.
 */
#include "track/game_element_spawner.h"

#include <gtest/gtest.h>

#include "common/pelka_constants.h"
#include "common/pelka_layers.h"
#include "platform/physics/physics_layers.h"
#include "platform/storage/preferences.h"
#include "platform/storage/world_variable.h"
#include "platform/storage/world_variable_store.h"
#include "track_fixture.h"

namespace {

class GameElementSpawnerTest : public TrackFixture {
 protected:
  GameElementSpawnerTest() {
    for (const char* name : {"Coin", "MysteryBox", "Rock1"})
      Pool().RegisterTemplate(name, ObjectPool::RootBuilder([](GameObject&) {}));
    // Registered here and not in TrackFixture, because NoBoxWithoutTheRunFlag needs an engine in
    // which this variable does not exist.
    spawnedFlag = engine.worldVariables().Add({.name = "MysteryBoxSpawned"});
  }

  GameElementSpawner& Spawner(GameElementType type, Vec3 at = {}, bool randomize = false) {
    scene->BeginBuild();
    auto* s = Make("Spawner", nullptr, at).AddComponent<GameElementSpawner>();
    s->gameElement = type;
    s->randomize = randomize;
    scene->EndBuild();
    return *s;
  }

  void DueBox(bool spawn, bool pending) {
    engine.preferences().SetBool(PickableConstants::SPAWN_MYSTERY_BOX, spawn);
    engine.preferences().SetBool(PickableConstants::PENDING_MYSTERY_BOX, pending);
  }

  WorldVariable* spawnedFlag = nullptr;
};

TEST_F(GameElementSpawnerTest, OnlyTheActivatorLayerSpawns) {
  GameElementSpawner& spawner = Spawner(GameElementType::Coin, {20, 0, 0});
  GameObject& rider = Mover("rider", PelkaLayers::PELKA, {0, 0, 0});
  GameObject& activator = Mover("activator", PelkaLayers::ACTIVATOR, {0, 0, 0});
  Steps(2);
  // The rider moves onto the spawner first, so the count of 0 shows that her layer is ignored
  // before the activator makes the same move.
  rider.transform().SetPosition({20, 0, 0});
  Steps(2);
  EXPECT_EQ(Pool().SpawnedCount("Coin"), 0);
  activator.transform().SetPosition({20, 0, 0});
  Steps(2);
  EXPECT_EQ(Pool().SpawnedCount("Coin"), 1);
  ASSERT_NE(spawner.spawnedGameElement, nullptr);
  EXPECT_EQ(spawner.spawnedGameElement->parent(), &spawner.gameObject());
}

TEST_F(GameElementSpawnerTest, RandomizeSpawnsAboutHalfTheTime) {
  struct Case {
    bool randomize;
    int min, max;
  };
  // A fair draw over 400 tries averages 200 with a standard deviation of 10, so 160 to 240 leaves
  // four deviations either side and hardly fails by chance; without randomize all 400 must spawn.
  for (Case c : {Case{false, 400, 400}, Case{true, 160, 240}}) {
    GameElementSpawner& spawner = Spawner(GameElementType::Coin, {}, c.randomize);
    int spawned = 0;
    for (int i = 0; i < 400; ++i) {
      spawner.SpawnElement();
      if (spawner.spawnedGameElement) ++spawned;
      spawner.OnDespawned();  // the segment goes back with its element
    }
    EXPECT_GE(spawned, c.min) << c.randomize;
    EXPECT_LE(spawned, c.max) << c.randomize;
    EXPECT_EQ(Pool().SpawnedCount("Coin"), 0);
  }
}

TEST_F(GameElementSpawnerTest, OneMysteryBoxPerRun) {
  DueBox(true, false);
  GameElementSpawner& first = Spawner(GameElementType::MysteryBox);
  GameElementSpawner& second = Spawner(GameElementType::MysteryBox);
  first.SpawnElement();
  // The first box has raised the run variable to 1 and turned the preferences from due to pending.
  // Pending alone would allow another box, so the variable is what stops the second spawner.
  second.SpawnElement();
  EXPECT_NE(first.spawnedGameElement, nullptr);
  EXPECT_EQ(second.spawnedGameElement, nullptr);
  EXPECT_EQ(Pool().SpawnedCount("MysteryBox"), 1);
  EXPECT_EQ(spawnedFlag->Value(), 1);
  EXPECT_FALSE(engine.preferences().GetBool(PickableConstants::SPAWN_MYSTERY_BOX));
  EXPECT_TRUE(engine.preferences().GetBool(PickableConstants::PENDING_MYSTERY_BOX));
}

TEST_F(GameElementSpawnerTest, PendingBoxIsPutOutAgainNextRun) {
  // Missed last run: pending, not due; this run has not put one out yet.
  DueBox(false, true);
  GameElementSpawner& first = Spawner(GameElementType::MysteryBox);
  GameElementSpawner& second = Spawner(GameElementType::MysteryBox);
  first.SpawnElement();
  second.SpawnElement();
  EXPECT_NE(first.spawnedGameElement, nullptr);
  EXPECT_EQ(second.spawnedGameElement, nullptr);
}

using GameElementSpawnerConfigTest = TrackFixture;

TEST_F(GameElementSpawnerConfigTest, NoBoxWithoutTheRunFlag) {
  // Without "MysteryBoxSpawned" a pending box would be put out at every spawner of the run.
  Pool().RegisterTemplate("MysteryBox", ObjectPool::RootBuilder([](GameObject&) {}));
  engine.preferences().SetBool(PickableConstants::PENDING_MYSTERY_BOX, true);
  auto* spawner = Make("Spawner").AddComponent<GameElementSpawner>();
  spawner->gameElement = GameElementType::MysteryBox;
  spawner->SpawnElement();
  EXPECT_EQ(spawner->spawnedGameElement, nullptr);
  EXPECT_EQ(Pool().SpawnedCount("MysteryBox"), 0);
}

TEST_F(GameElementSpawnerTest, RocksSitAtDepthPointOne) {
  GameElementSpawner& spawner = Spawner(GameElementType::Rock1, {3, 4, 7});
  spawner.SpawnElement();
  ASSERT_NE(spawner.spawnedGameElement, nullptr);
  Vec3 at = spawner.spawnedGameElement->transform().position();
  EXPECT_FLOAT_EQ(at.x, 3);
  EXPECT_FLOAT_EQ(at.y, 4);
  // The spawner's own depth of 7 must not carry over, while x and y do.
  EXPECT_NEAR(at.z, 0.1f, 1e-6);
}

TEST_F(GameElementSpawnerTest, DespawnReturnsOnlyAnElementStillInPlace) {
  GameElementSpawner& spawner = Spawner(GameElementType::Coin);
  spawner.SpawnElement();
  GameObject* coin = spawner.spawnedGameElement;
  ASSERT_NE(coin, nullptr);
  // Collected: the pool already has it back, so the spawner only forgets it.
  Pool().Despawn(*coin);
  // Capture starts after the test's own Despawn, so a warning counted here would come from
  // OnDespawned returning the coin a second time.
  LogCapture log;
  spawner.OnDespawned();
  EXPECT_EQ(spawner.spawnedGameElement, nullptr);
  EXPECT_EQ(log.Count(Log::Level::Warn), 0u);
  // This time the coin is still in place, so OnDespawned has to return it itself and the count
  // drops from 1 to 0.
  spawner.SpawnElement();
  spawner.OnDespawned();
  EXPECT_EQ(Pool().SpawnedCount("Coin"), 0);
}

}  // namespace
