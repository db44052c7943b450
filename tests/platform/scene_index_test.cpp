/*
 * Checks that the lists a scene keeps of its enabled components, read through Scene::Enabled,
 * follow every way a component can appear, switch or vanish. The fixture loads an empty scene and
 * adds a Player and a pool of rocks, each rock made of two shapes. During hands a change to the
 * Player, whose Update makes it inside one engine step, and the test then reads the lists after
 * that step. The first tests compare with sets written by hand; the last compares with a slow walk
 * over all objects after each of 400 random frames.
 */
#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "common/shape_renderer.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/pool/object_pool.h"
#include "platform/ui/canvas.h"
#include "platform/view/follow_camera.h"
#include "platform/view/terrain_renderer.h"

namespace {

// Runs the test's changes from inside a frame, the way game code makes them during play.
struct Player : Component {
  std::function<void()> act;
  void Update() override {
    if (act) act();
    // Dropped after one run, so later steps do not repeat the change or call a lambda whose
    // captured locals are gone.
    act = nullptr;
  }
};

class SceneIndexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The scene's own builder adds nothing, and neither the Player nor the Pool is given a
    // ShapeRenderer, so Shapes() starts out empty.
    engine.scenes().Register("Test", [](Scene&) {});
    scene = &engine.scenes().LoadSceneNow("Test");
    player = scene->CreateObject("Player").AddComponent<Player>();
    pool = scene->CreateObject("Pool").AddComponent<ObjectPool>();
    // A rock is a root with a dust child, each with its own shape, so one spawn adds two entries
    // and a despawn has to remove the child's as well.
    pool->RegisterTemplate("Rock", [](Scene& s) -> GameObject& {
      GameObject& root = s.CreateObject("rock");
      root.AddComponent<ShapeRenderer>()->kind = ShapeKind::Rock;
      s.CreateObject("dust", &root).AddComponent<ShapeRenderer>()->kind = ShapeKind::Particle;
      return root;
    });
  }

  // Returns after the step has ended, so what the caller reads next includes the work done at the
  // end of the frame.
  void During(std::function<void()> act) {
    player->act = std::move(act);
    engine.Step(1 / 60.f);
  }

  std::set<const ShapeRenderer*> Shapes() const {
    // A set, because the tests care which shapes are listed and not in what order.
    std::set<const ShapeRenderer*> out;
    for (const ShapeRenderer* s : scene->Enabled<ShapeRenderer>()) out.insert(s);
    return out;
  }

  // What walking every object would find: enabled shapes on active objects.
  std::set<const ShapeRenderer*> WalkedShapes() const {
    std::set<const ShapeRenderer*> out;
    for (const auto& o : scene->objects()) {
      // Asks about the whole chain of parents: an active object under an inactive parent does not
      // count.
      if (!o->activeInHierarchy()) continue;
      for (const auto& c : o->components()) {
        auto* s = dynamic_cast<const ShapeRenderer*>(c.get());
        // A component can be marked destroyed while its object still holds it, so the walk has to
        // skip it explicitly.
        if (s && s->enabled() && !s->isDestroyed()) out.insert(s);
      }
    }
    return out;
  }

  static const ShapeRenderer* ShapeOf(const GameObject& o) { return o.GetComponent<ShapeRenderer>(); }

  Engine engine;
  // This pointer and the two below are borrowed: the engine's scene owns what they point to, and
  // SetUp fills them before each test.
  Scene* scene = nullptr;
  Player* player = nullptr;
  ObjectPool* pool = nullptr;
};

TEST_F(SceneIndexTest, SpawnedShapesAreListedAndDespawnedOnesLeave) {
  GameObject* rock = nullptr;
  During([&] { rock = pool->Spawn("Rock", {3, 0, 0}); });
  ASSERT_NE(rock, nullptr);
  ASSERT_EQ(rock->transform().children().size(), 1u);
  const ShapeRenderer* dust = ShapeOf(rock->transform().children()[0]->gameObject());
  EXPECT_EQ(Shapes(), (std::set<const ShapeRenderer*>{ShapeOf(*rock), dust}));

  During([&] { pool->Despawn(*rock); });
  EXPECT_TRUE(Shapes().empty());

  // The instance comes back from the pool and into the index again.
  GameObject* again = nullptr;
  During([&] { again = pool->Spawn("Rock", {5, 0, 0}); });
  // The same address shows that the pool reused the instance instead of building another, so its
  // shapes were put back in the list, not created.
  EXPECT_EQ(again, rock);
  EXPECT_EQ(Shapes().size(), 2u);
}

TEST_F(SceneIndexTest, EnablingAndActivatingMoveShapesInAndOut) {
  GameObject& parent = scene->CreateObject("Parent");
  GameObject& child = scene->CreateObject("Child", &parent);
  auto* own = parent.AddComponent<ShapeRenderer>();
  auto* below = child.AddComponent<ShapeRenderer>();
  struct Case {
    const char* what;
    std::function<void()> act;
    std::set<const ShapeRenderer*> listed;
  };
  // The cases run in order on the same two objects, each starting from the state the one before
  // left. For example, "parent activated" expects both shapes because the child's shape was
  // switched off and on again while the parent was off.
  const Case cases[] = {
      {"component disabled", [&] { own->SetEnabled(false); }, {below}},
      {"component enabled", [&] { own->SetEnabled(true); }, {own, below}},
      {"parent deactivated", [&] { parent.SetActive(false); }, {}},
      {"child enabled while its parent is off",
       [&] {
         below->SetEnabled(false);
         below->SetEnabled(true);
       },
       {}},
      {"parent activated", [&] { parent.SetActive(true); }, {own, below}},
      {"child moved out from under a parent that goes off",
       [&] { child.SetParent(nullptr), parent.SetActive(false); },
       {below}},
  };
  for (const Case& c : cases) {
    During(c.act);
    EXPECT_EQ(Shapes(), c.listed) << c.what;
  }
}

TEST_F(SceneIndexTest, DestroyedShapesLeaveAtTheEndOfTheirFrame) {
  GameObject& parent = scene->CreateObject("Parent");
  parent.AddComponent<ShapeRenderer>();
  scene->CreateObject("Child", &parent).AddComponent<ShapeRenderer>();
  auto* loose = scene->CreateObject("Loose").AddComponent<ShapeRenderer>();
  size_t listedDuringTheFrame = 0;
  During([&] {
    parent.Destroy();
    listedDuringTheFrame = Shapes().size();
  });
  // Destroy only marks during the frame: parent, child and loose shape still make three. The first
  // two leave when the frame ends, the child along with its parent.
  EXPECT_EQ(listedDuringTheFrame, 3u);
  EXPECT_EQ(Shapes(), (std::set<const ShapeRenderer*>{loose}));

  // Here the component alone is destroyed and its object stays.
  During([&] { loose->Destroy(); });
  EXPECT_TRUE(Shapes().empty());
}

TEST_F(SceneIndexTest, ObjectsBuiltTogetherAreListedOnceWoken) {
  // Between BeginBuild and EndBuild new objects are not woken yet, so their enabled components
  // must not show up in any list.
  scene->BeginBuild();
  GameObject& built = scene->CreateObject("Built");
  built.AddComponent<ShapeRenderer>();
  built.AddComponent<TerrainRenderer>();
  EXPECT_TRUE(Shapes().empty());
  scene->EndBuild();
  EXPECT_EQ(Shapes().size(), 1u);
  EXPECT_EQ(scene->Enabled<TerrainRenderer>().size(), 1u);
}

TEST_F(SceneIndexTest, CanvasesCamerasAndTheRiderFollowTheirObjects) {
  GameObject& ui = scene->CreateObject("Ui");
  auto* canvas = ui.AddComponent<Canvas>();
  GameObject& cam = scene->CreateObject("Camera");
  auto* camera = cam.AddComponent<FollowCamera>();
  GameObject& pelka = scene->CreateObject("Pelka");
  auto* look = pelka.AddComponent<ShapeRenderer>();
  // The kind is set after the component was added, so the search for the rider has to read it when
  // asked and not when the shape was listed.
  look->kind = ShapeKind::Rider;
  ASSERT_EQ(scene->Enabled<Canvas>().size(), 1u);
  EXPECT_EQ(scene->Enabled<Canvas>()[0], canvas);
  ASSERT_EQ(scene->Enabled<FollowCamera>().size(), 1u);
  EXPECT_EQ(scene->Enabled<FollowCamera>()[0], camera);
  EXPECT_EQ(FindRiderShape(engine.scenes()), look);

  // Both ways out are used: the canvas and the rider leave through their objects, the camera
  // through its own switch.
  During([&] {
    ui.SetActive(false);
    camera->SetEnabled(false);
    pelka.SetActive(false);
  });
  EXPECT_TRUE(scene->Enabled<Canvas>().empty());
  EXPECT_TRUE(scene->Enabled<FollowCamera>().empty());
  EXPECT_EQ(FindRiderShape(engine.scenes()), nullptr);

  During([&] { pelka.SetActive(true); });
  EXPECT_EQ(FindRiderShape(engine.scenes()), look);
  During([&] { pelka.Destroy(); });
  EXPECT_EQ(FindRiderShape(engine.scenes()), nullptr);
}

// Many frames of spawns, despawns, switches and destroys in any order: the index always lists
// exactly what a walk over every object would find.
TEST_F(SceneIndexTest, AgreesWithAWalkOverTheSceneThroughRandomPlay) {
  // A fixed seed gives the same sequence in each run, so a failing frame number can be reproduced.
  std::mt19937 rng(7);
  std::vector<GameObject*> spawned;
  std::vector<GameObject*> made;
  // Takes a random entry out of the list and returns it, or null when the list is empty. Removing
  // it keeps the test from despawning or destroying the same object twice.
  auto pick = [&](std::vector<GameObject*>& from) -> GameObject* {
    if (from.empty()) return nullptr;
    size_t i = rng() % from.size();
    GameObject* o = from[i];
    from.erase(from.begin() + static_cast<std::ptrdiff_t>(i));
    return o;
  };
  for (int frame = 0; frame < 400; ++frame) {
    During([&] {
      // Three actions share a frame, so changes can meet, such as a rock spawned and despawned
      // before the frame ends.
      for (int n = 0; n < 3; ++n) {
        switch (rng() % 6) {
          case 0: spawned.push_back(pool->Spawn("Rock", {static_cast<float>(frame), 0, 0})); break;
          case 1:
            if (GameObject* o = pick(spawned)) pool->Despawn(*o);
            break;
          case 2: {
            // New objects hang under a random earlier one, so trees of some depth grow and one
            // SetActive can affect many shapes.
            GameObject& o = scene->CreateObject("made", made.empty() ? nullptr : made[rng() % made.size()]);
            o.AddComponent<ShapeRenderer>();
            made.push_back(&o);
            break;
          }
          case 3:
            if (!made.empty()) made[rng() % made.size()]->SetActive(rng() % 2 == 0);
            break;
          case 4:
            if (!made.empty()) made[rng() % made.size()]->GetComponent<ShapeRenderer>()->SetEnabled(rng() % 2 == 0);
            break;
          case 5:
            if (GameObject* o = pick(made)) {
              // Its children go with it.
              o->Destroy();
              // Drops each object that has the destroyed one above it: with A over B over C,
              // picking A also removes B and C. It has to happen now, since those pointers dangle
              // once the objects are gone.
              std::erase_if(made, [o](GameObject* m) {
                for (GameObject* p = m; p; p = p->parent())
                  if (p == o) return true;
                return false;
              });
            }
            break;
        }
      }
    });
    // Stops at the first frame that differs, which is the one that holds the cause.
    ASSERT_EQ(Shapes(), WalkedShapes()) << "frame " << frame;
  }
}

}  // namespace
