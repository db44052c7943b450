/*
 * Checks two pools that hand out ready-made object trees and take them back in place of building
 * and destroying them. ObjectPool works by registered template name, with Preload, Spawn and
 * Despawn; SpawnPool takes the template with each spawn and can recall everything at once.
 * Components that append their callbacks to a shared log show the order in which a tree is woken,
 * told of its spawn, told of its return and disabled. The tests rely on parents reporting before
 * their children.
 */
#include "platform/pool/object_pool.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/pool/spawn_pool.h"

namespace {

// Appends "tag.Callback" to a log owned by the test. The tag tells root from child, so one vector
// holds the order of callbacks over the whole tree.
struct Probe : Component {
  Probe(std::vector<std::string>* log, std::string tag) : log(log), tag(std::move(tag)) {}
  std::vector<std::string>* log;
  std::string tag;
  void Awake() override { log->push_back(tag + ".Awake"); }
  void OnEnable() override { log->push_back(tag + ".OnEnable"); }
  void OnDisable() override { log->push_back(tag + ".OnDisable"); }
  void OnSpawned() override { log->push_back(tag + ".OnSpawned"); }
  void OnDespawned() override { log->push_back(tag + ".OnDespawned"); }
};

// Kept apart from Probe so that only the tests about start-up have Start entries in their log.
struct StartingProbe : Probe {
  using Probe::Probe;
  void Start() override { log->push_back(tag + ".Start"); }
};

struct Companion : Component {
  Probe* sibling = nullptr;
  // Finds its sibling only if waking is held back until the tree is complete: the template adds
  // Companion before Probe, so an Awake straight on AddComponent would see null.
  void Awake() override { sibling = GetComponent<Probe>(); }
};

class ObjectPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.scenes().Register("Test", [](Scene&) {});
    scene = &engine.scenes().LoadSceneNow("Test");
    pool = scene->CreateObject("Pool").AddComponent<ObjectPool>();
    pool->RegisterTemplate("Coin", [this](Scene& s) -> GameObject& {
      // The name given here does not last: the pool renames the root to the template name, as the
      // spawn test checks with "Coin".
      GameObject& root = s.CreateObject("built");
      root.AddComponent<Companion>();
      root.AddComponent<Probe>(&log, "root");
      s.CreateObject("sparkle", &root).AddComponent<Probe>(&log, "child");
      return root;
    });
    pool->RegisterTemplate("Segment", [](Scene& s) -> GameObject& { return s.CreateObject("segment"); });
  }

  // Before the engine: components still write to it while the engine tears the scene down.
  std::vector<std::string> log;
  Engine engine;
  Scene* scene = nullptr;
  ObjectPool* pool = nullptr;
};

TEST_F(ObjectPoolTest, RegistersItselfWithTheEngineWhileItLives) {
  EXPECT_EQ(engine.objectPool(), pool);
  pool->gameObject().Destroy();
  // Destroy takes effect during the step; only then is the component gone and the engine's pointer
  // to it cleared.
  engine.Step(1 / 60.f);
  EXPECT_EQ(engine.objectPool(), nullptr);
}

TEST_F(ObjectPoolTest, DespawnedInstanceComesBackOnTheNextSpawnWithoutBuilding) {
  pool->Preload("Coin", 2);
  ASSERT_EQ(pool->InstanceCount("Coin"), 2);
  // Taken after the preload, so building even one more object in the loop below would show up in
  // the final comparison.
  size_t objects = scene->objectCount();

  std::set<GameObject*> seen;
  for (int i = 0; i < 50; ++i) {
    GameObject* a = pool->Spawn("Coin", {1, 2, 0});
    GameObject* b = pool->Spawn("Coin", {3, 4, 0});
    ASSERT_TRUE(a && b);
    seen.insert(a);
    seen.insert(b);
    pool->Despawn(*a);
    pool->Despawn(*b);
  }
  // 100 spawns handed out just the two preloaded instances.
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(pool->InstanceCount("Coin"), 2);
  EXPECT_EQ(scene->objectCount(), objects);
  EXPECT_EQ(pool->SpawnedCount("Coin"), 0);
}

TEST_F(ObjectPoolTest, PreloadedInstancesWakeAndStartBeforeTheirFirstSpawn) {
  pool->RegisterTemplate("Lamp", [this](Scene& s) -> GameObject& {
    GameObject& root = s.CreateObject("lamp");
    root.AddComponent<StartingProbe>(&log, "root");
    s.CreateObject("bulb", &root).AddComponent<StartingProbe>(&log, "child");
    return root;
  });
  pool->Preload("Lamp", 1);
  // A preloaded tree goes through its whole start-up first, parent before child, and is disabled
  // after that. The first real spawn then has only OnEnable and OnSpawned left to run, without the
  // cost of Awake and Start.
  EXPECT_EQ(log, (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable", "root.Start",
                                           "child.Start", "root.OnDisable", "child.OnDisable"}));
  EXPECT_EQ(pool->SpawnedCount("Lamp"), 0);

  log.clear();
  ASSERT_NE(pool->Spawn("Lamp"), nullptr);
  engine.Step(1 / 60.f);
  EXPECT_EQ(log, (std::vector<std::string>{"root.OnEnable", "child.OnEnable", "root.OnSpawned", "child.OnSpawned"}));
  EXPECT_EQ(pool->InstanceCount("Lamp"), 1);
}

TEST(ObjectPoolSceneBuildTest, PreloadDuringTheBuildIsReadiedWhenThePoolStarts) {
  std::vector<std::string> log;
  Engine engine;
  ObjectPool* pool = nullptr;
  engine.scenes().Register("Built", [&](Scene& s) {
    pool = s.CreateObject("Pool").AddComponent<ObjectPool>();
    pool->RegisterTemplate(
        "Lamp", ObjectPool::RootBuilder([&log](GameObject& root) { root.AddComponent<StartingProbe>(&log, "lamp"); }));
    pool->Preload("Lamp", 2);
  });
  engine.scenes().LoadSceneNow("Built");
  // While the scene is being built no callback may run yet, so Preload only creates the objects.
  // The first step starts the pool, and the pool then wakes, starts and disables both lamps.
  EXPECT_TRUE(log.empty());

  engine.Step(1 / 60.f);
  ASSERT_EQ(std::count(log.begin(), log.end(), "lamp.Start"), 2);
  // The last entry is a disable, so the instances end up parked and not active in the scene.
  EXPECT_EQ(log.back(), "lamp.OnDisable");
  EXPECT_EQ(pool->InstanceCount("Lamp"), 2);
  EXPECT_EQ(pool->SpawnedCount("Lamp"), 0);
}

TEST_F(ObjectPoolTest, SpawnPlacesKeepsTheTemplateNameAndWakesWithCompanions) {
  GameObject& parent = scene->CreateObject("Spawner");
  parent.transform().SetPosition({10, 0, 0});
  // The position is in world space even with a parent: the parent stands at x = 10 and the coin
  // still reads x = 3.
  GameObject* coin = pool->Spawn("Coin", {3, 4, 0.1f}, Quat::RotationZ(90), &parent);
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->name(), "Coin");
  EXPECT_EQ(coin->parent(), &parent);
  EXPECT_TRUE(coin->activeInHierarchy());
  Vec3 p = coin->transform().position();
  EXPECT_NEAR(p.x, 3, 1e-4);
  EXPECT_NEAR(p.y, 4, 1e-4);
  EXPECT_NEAR(p.z, 0.1f, 1e-4);
  EXPECT_NEAR(coin->transform().eulerAngles().z, 90, 1e-3);
  EXPECT_NE(coin->GetComponent<Companion>()->sibling, nullptr);
  EXPECT_TRUE(pool->IsSpawned(*coin));
}

TEST_F(ObjectPoolTest, SpawnAndDespawnTellTheWholeTreeInOrder) {
  GameObject* coin = pool->Spawn("Coin");
  std::vector<std::string> spawned{"root.Awake",     "root.OnEnable",  "child.Awake",
                                   "child.OnEnable", "root.OnSpawned", "child.OnSpawned"};
  EXPECT_EQ(log, spawned);

  log.clear();
  pool->Despawn(*coin);
  // The whole tree hears OnDespawned before any part of it is disabled, so a handler can still
  // count on active relatives. On a spawn it is the other way round: everything is enabled first,
  // then told.
  std::vector<std::string> despawned{"root.OnDespawned", "child.OnDespawned", "root.OnDisable", "child.OnDisable"};
  EXPECT_EQ(log, despawned);
  EXPECT_FALSE(coin->activeSelf());
  // A free instance is parked under the pool's container, which detaches it from whatever parent
  // it was spawned under.
  EXPECT_EQ(coin->parent(), &pool->container());

  log.clear();
  pool->Spawn("Coin");
  std::vector<std::string> again{"root.OnEnable", "child.OnEnable", "root.OnSpawned", "child.OnSpawned"};
  EXPECT_EQ(log, again);
}

TEST_F(ObjectPoolTest, UnknownTemplateGivesNullAndAWarning) {
  LogCapture capture;
  EXPECT_EQ(pool->Spawn("Nothing"), nullptr);
  EXPECT_TRUE(capture.Contains("Nothing"));
  EXPECT_EQ(pool->InstanceCount("Nothing"), 0);
}

TEST_F(ObjectPoolTest, ForeignAndDoubleDespawnsAreHarmless) {
  GameObject& stranger = scene->CreateObject("Stranger");
  {
    LogCapture capture;
    pool->Despawn(stranger);
    // Despawning an object the pool never made is refused with one warning and leaves it active; a
    // second despawn of a pooled one is ignored without any callback.
    EXPECT_EQ(capture.Count(Log::Level::Warn), 1u);
  }
  EXPECT_TRUE(stranger.activeSelf());

  GameObject* coin = pool->Spawn("Coin");
  pool->Despawn(*coin);
  log.clear();
  pool->Despawn(*coin);
  EXPECT_TRUE(log.empty());
  // Still one free instance, not two.
  GameObject* first = pool->Spawn("Coin");
  // Had the double despawn put the coin on the free list twice, this spawn would hand out the same
  // object a second time.
  GameObject* second = pool->Spawn("Coin");
  EXPECT_EQ(first, coin);
  EXPECT_NE(second, coin);
}

TEST_F(ObjectPoolTest, NestedInstanceGoesBackWithItsParentTree) {
  GameObject* segment = pool->Spawn("Segment");
  GameObject* coin = pool->Spawn("Coin", {}, {}, segment);
  pool->Despawn(*segment);
  // Despawning the segment also returns the pooled coin inside its tree. Without that the coin
  // would be parked with the segment and never be handed out again.
  EXPECT_FALSE(pool->IsSpawned(*coin));
  EXPECT_EQ(coin->parent(), &pool->container());
  EXPECT_EQ(pool->Spawn("Coin"), coin);
}

TEST_F(ObjectPoolTest, InstanceDestroyedFromOutsideIsReplaced) {
  pool->Preload("Coin", 1);
  GameObject* coin = pool->Spawn("Coin");
  coin->Destroy();
  engine.Step(1 / 60.f);
  // The pool has to forget an instance destroyed behind its back, or the next spawn would return a
  // dangling pointer.
  EXPECT_EQ(pool->InstanceCount("Coin"), 0);
  GameObject* fresh = pool->Spawn("Coin");
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(pool->InstanceCount("Coin"), 1);
}

TEST_F(ObjectPoolTest, RootBuilderGetsARootNamedAfterTheTemplate) {
  // This form of builder receives a root that already exists and carries the template name; it
  // only adds to it.
  pool->RegisterTemplate("Rock1", [](GameObject& root) { root.SetLayer(3); });
  GameObject* rock = pool->Spawn("Rock1");
  ASSERT_NE(rock, nullptr);
  EXPECT_EQ(rock->name(), "Rock1");
  EXPECT_EQ(rock->layer(), 3);
}

class SpawnPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.scenes().Register("Menu", [](Scene&) {});
    scene = &engine.scenes().LoadSceneNow("Menu");
    pool = scene->CreateObject("Pools").AddComponent<SpawnPool>("MapIcons");
    // Nothing is registered up front: the template goes along with each Spawn call, and its name
    // is what InstanceCount looks up.
    bar.name = "Bar";
    bar.build = [](Scene& s) -> GameObject& {
      GameObject& root = s.CreateObject("bar");
      root.transform().SetLocalPosition({1, 2, 0});
      return root;
    };
  }

  Engine engine;
  Scene* scene = nullptr;
  SpawnPool* pool = nullptr;
  SpawnTemplate bar;
};

TEST_F(SpawnPoolTest, DespawnAllTakesEverythingBackAndLaterSpawnsReuseIt) {
  GameObject& row = scene->CreateObject("Row");
  std::set<GameObject*> first;
  for (int i = 0; i < 3; ++i) first.insert(pool->Spawn(bar, &row));
  EXPECT_EQ(pool->SpawnedCount(), 3);
  EXPECT_EQ(row.transform().childCount(), 3);

  pool->DespawnAll();
  EXPECT_EQ(pool->SpawnedCount(), 0);
  EXPECT_EQ(row.transform().childCount(), 0);

  std::set<GameObject*> second;
  for (int i = 0; i < 3; ++i) second.insert(pool->Spawn(bar, &row));
  // Sets are compared because the order in which free instances come back does not matter, only
  // that the same three do.
  EXPECT_EQ(first, second);
  EXPECT_EQ(pool->InstanceCount("Bar"), 3);
}

TEST_F(SpawnPoolTest, ReusedInstanceGetsItsBuiltLocalPoseBack) {
  GameObject& row = scene->CreateObject("Row");
  row.transform().SetPosition({5, 5, 0});
  GameObject* b = pool->Spawn(bar, &row);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->name(), "Bar");
  b->transform().SetLocalPosition({9, 9, 0});
  pool->DespawnAll();
  GameObject* again = pool->Spawn(bar, &row);
  EXPECT_EQ(again, b);
  // The pose comes from the build function, not from the last use: the move to (9, 9) is undone,
  // and the row at (5, 5) does not shift the local position.
  EXPECT_EQ(again->transform().localPosition(), Vec3(1, 2, 0));
}

TEST_F(SpawnPoolTest, FoundByName) {
  // The name is the argument given to AddComponent, not the name of the object carrying the
  // component, which is "Pools" here.
  EXPECT_EQ(SpawnPool::Find(*scene, "MapIcons"), pool);
  EXPECT_EQ(SpawnPool::Find(*scene, "Other"), nullptr);
}

}  // namespace
