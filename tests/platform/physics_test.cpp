/*
 * Runs the physics layer on small scenes and checks contacts, queries and body motion. The fixture
 * owns an engine with an empty scene, and its helpers build ground, box-shaped riders and
 * components that count contact callbacks. Run advances in fixed steps, so results can be worked
 * out by hand from gravity and step length. Much of the care goes into timing: some changes show
 * at once, some with the next query and some only after a step. Other tests change objects from
 * inside callbacks, compare results with Box2D bit for bit, and check that static shapes kept
 * between steps do not go stale.
 */
#include "platform/physics/physics.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "common/pelka_layers.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/circle_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/polygon_collider.h"
#include "platform/physics/rigidbody.h"

namespace {

// One engine step of this length makes one physics step, so step counts and times convert
// directly: 40 steps are one second.
constexpr float STEP = Time::DEFAULT_FIXED_STEP;
// Bit 11, the one for the Segment layer: 1 << 11 = 2048.
constexpr uint32_t SEGMENT_MASK = 2048;

// Counts the contact callbacks of its object and keeps a copy of each Collision received on enter,
// so that a test can look at it after the step. A test can set a hook to act from inside the
// callback.
struct ContactProbe : Component {
  int triggerEnters = 0, triggerStays = 0, triggerExits = 0;
  int collisionEnters = 0, collisionExits = 0;
  std::vector<Collision> enters;
  std::function<void(ContactProbe&, Collider&)> onTriggerEnter;
  std::function<void(ContactProbe&, const Collision&)> onCollisionEnter;

  void OnTriggerEnter(Collider& other) override {
    ++triggerEnters;
    if (onTriggerEnter) onTriggerEnter(*this, other);
  }
  void OnTriggerStay(Collider&) override { ++triggerStays; }
  void OnTriggerExit(Collider&) override { ++triggerExits; }
  void OnCollisionEnter(const Collision& c) override {
    ++collisionEnters;
    enters.push_back(c);
    // Comes last: some hooks deactivate or destroy this very object, and the count and the copy
    // have to be in place by then.
    if (onCollisionEnter) onCollisionEnter(*this, c);
  }
  void OnCollisionExit(const Collision&) override { ++collisionExits; }
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.scenes().Register("Physics", [](Scene&) {});
    scene = &engine.scenes().LoadSceneNow("Physics");
  }

  void Run(int steps) {
    for (int i = 0; i < steps; ++i) engine.Step(STEP);
  }

  // Tests the condition before each step and once more after the last, so something reached in the
  // final step still counts. It returns false after maxSteps without success.
  template <class Pred>
  bool RunUntil(Pred done, int maxSteps = 400) {
    for (int i = 0; i < maxSteps; ++i) {
      if (done()) return true;
      engine.Step(STEP);
    }
    return done();
  }

  // Ridable terrain along y = slope * x, sampled every unit from x = -10 to 10.
  MeshCollider& Terrain(float slope = 0, Vec2 at = {}) {
    GameObject& o = scene->CreateObject("Terrain");
    o.SetLayer(PelkaLayers::SEGMENT);
    o.transform().SetPosition({at, 0});
    std::vector<Vec2> points;
    for (int x = -10; x <= 10; ++x) points.push_back({static_cast<float>(x), slope * static_cast<float>(x)});
    // Each call overwrites this pointer, so it belongs to the terrain made last.
    terrainProbe = o.AddComponent<ContactProbe>();
    return *o.AddComponent<MeshCollider>(points);
  }

  struct Body {
    GameObject* object;
    Rigidbody* rb;
    ContactProbe* probe;
  };

  // A box 2 units tall with its origin in the middle, so a rider resting on ground at y = 0 stands
  // at y = 1. Rotation is frozen to keep it upright, and the depth of 0.5 lets a test check that
  // physics leaves z alone.
  Body Rider(Vec2 at, Vec2 size = {1, 2}) {
    GameObject& o = scene->CreateObject("Rider");
    o.SetLayer(PelkaLayers::PELKA);
    o.transform().SetPosition({at, 0.5f});
    auto* rb = o.AddComponent<Rigidbody>();
    rb->SetFreezeRotation(true);
    o.AddComponent<BoxCollider>(size);
    return {&o, rb, o.AddComponent<ContactProbe>()};
  }

  Engine engine;
  Scene* scene = nullptr;
  ContactProbe* terrainProbe = nullptr;
};

TEST_F(PhysicsTest, BodyLandsOnTerrainWithOneEnterAndItsPointOnTheChain) {
  MeshCollider& terrain = Terrain(0.1f);
  // Dropped over a sample point, so two chain edges touch it at once.
  Body rider = Rider({0, 4});
  // The fall from 4 to 1 takes about sqrt(2 * 3 / 30) = 0.45 seconds, or 18 steps; the remaining
  // steps let the body settle and would expose any repeated enter or exit.
  Run(80);

  // Contacts are counted per pair of colliders: touching two edges of the chain together is still
  // one enter.
  ASSERT_EQ(rider.probe->collisionEnters, 1);
  EXPECT_EQ(rider.probe->collisionExits, 0);
  EXPECT_EQ(rider.probe->triggerEnters, 0);
  const Collision& hit = rider.probe->enters[0];
  EXPECT_EQ(hit.collider, &terrain);
  EXPECT_EQ(hit.gameObject, &terrain.gameObject());
  // The ground has no body of its own, so the field is null and a handler must check it before
  // use.
  EXPECT_EQ(hit.rigidbody, nullptr);
  ASSERT_GE(hit.pointCount, 1);
  for (int i = 0; i < hit.pointCount; ++i) {
    Vec2 p = hit.points[static_cast<size_t>(i)];
    EXPECT_NEAR(p.y, 0.1f * p.x, 0.03f);
    // Half the rider's width is 0.5; the margin covers contact tolerance and a small slide down
    // the slope.
    EXPECT_LT(std::fabs(p.x), 0.6f);
  }
  // For a slope of 0.1 the unit normal has y = 1 / sqrt(1.01), about 0.995. It points towards the
  // object that receives the callback, which is why the terrain sees the opposite sign below.
  EXPECT_GT(hit.normal.y, 0.95f);
  EXPECT_LT(hit.relativeVelocity.y, 0.0f);

  // The terrain side hears it too, naming the rider.
  ASSERT_EQ(terrainProbe->collisionEnters, 1);
  EXPECT_EQ(terrainProbe->enters[0].gameObject, rider.object);
  EXPECT_EQ(terrainProbe->enters[0].rigidbody, rider.rb);
  EXPECT_LT(terrainProbe->enters[0].normal.y, -0.95f);

  // At rest on the slope, and the depth of the object was kept.
  EXPECT_NEAR(rider.rb->velocity().y, 0, 0.05f);
  EXPECT_NEAR(rider.object->transform().position().y, 1.0f, 0.1f);
  EXPECT_FLOAT_EQ(rider.object->transform().position().z, 0.5f);
  EXPECT_TRUE(engine.physics().IsTouching(*rider.object->GetComponent<BoxCollider>(), terrain));
}

TEST_F(PhysicsTest, RaycastsFindClosestHitWithinTheLayerMask) {
  MeshCollider& terrain = Terrain();
  GameObject& crate = scene->CreateObject("Crate");
  crate.transform().SetPosition({3, 2, 0});
  // Spans x from 2 to 4 and y from 1 to 3, so rays meet it at y = 3 from above and at y = 1 from
  // below.
  auto* crateBox = crate.AddComponent<BoxCollider>(Vec2{2, 2});
  Run(1);

  struct Case {
    const char* name;
    Vec2 origin, direction;
    float length;
    uint32_t mask;
    Collider* expected;
    Vec2 point, normal;
  };
  // The direction need not have unit length: with (0, -3) the distance is still measured in world
  // units, 8 - 3 = 5 down to the crate. The ray of length 4.9 ends 0.1 short of the ground. A zero
  // direction or a zero length gives no hit.
  const Case cases[] = {
      {"up from below hits terrain", {0.3f, -5}, {0, 1}, 20, SEGMENT_MASK, &terrain, {0.3f, 0}, {0, -1}},
      {"down from above hits terrain", {-2, 5}, {0, -1}, 20, SEGMENT_MASK, &terrain, {-2, 0}, {0, 1}},
      {"crate is closer with every layer", {3, 8}, {0, -3}, 20, PhysicsLayers::ALL, crateBox, {3, 3}, {0, 1}},
      {"segment mask looks past the crate", {3, 8}, {0, -3}, 20, SEGMENT_MASK, &terrain, {3, 0}, {0, 1}},
      {"default layer only sees the crate", {3, -5}, {0, 1}, 20, PhysicsLayers::Mask(0), crateBox, {3, 1}, {0, -1}},
      {"pelka layer sees nothing", {0, -5}, {0, 1}, 20, PhysicsLayers::Mask(PelkaLayers::PELKA), nullptr, {}, {}},
      {"too short", {0, -5}, {0, 1}, 4.9f, PhysicsLayers::ALL, nullptr, {}, {}},
      {"zero direction", {0, -5}, {0, 0}, 20, PhysicsLayers::ALL, nullptr, {}, {}},
      {"zero length", {0, -5}, {0, 1}, 0, PhysicsLayers::ALL, nullptr, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<RaycastHit> hit = engine.physics().Raycast(c.origin, c.direction, c.length, c.mask);
    if (!c.expected) {
      EXPECT_FALSE(hit.has_value());
      continue;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, c.expected);
    EXPECT_NEAR(hit->point.x, c.point.x, 0.02f);
    EXPECT_NEAR(hit->point.y, c.point.y, 0.02f);
    EXPECT_NEAR(hit->normal.x, c.normal.x, 1e-3f);
    EXPECT_NEAR(hit->normal.y, c.normal.y, 1e-3f);
    EXPECT_NEAR(hit->distance, Vec2::Distance(c.origin, hit->point), 1e-3f);
  }
}

// The game's own tree walk (with its short way for rays straight up or down) meets what Box2D's walk
// meets, to the bit, rays along box edges and from -0 included.
TEST_F(PhysicsTest, RaysMeetWhatBox2dsOwnWalkMeets) {
  for (int i = 0; i < 12; ++i) {
    GameObject& box = scene->CreateObject("Box");
    // The row mixes widths, heights and a tilt of 20 degrees on every third box, so rays meet flat
    // faces, slanted faces and gaps between neighbours.
    box.transform().SetPosition({1.25f * static_cast<float>(i) - 3, 0.37f * static_cast<float>(i % 5), 0});
    box.transform().SetEulerAngles({0, 0, i % 3 == 0 ? 20.0f : 0.0f});
    box.AddComponent<BoxCollider>(Vec2{1.0f + 0.1f * static_cast<float>(i % 4), 0.5f});
  }
  Run(1);
  struct Closest final : b2RayCastCallback {
    // Starts above the valid range of 0 to 1, so a value that is still greater than 1 afterwards
    // means nothing was hit.
    float fraction = 2;
    b2Vec2 point{0, 0}, normal{0, 0};
    float ReportFixture(b2Fixture*, const b2Vec2& p, const b2Vec2& n, float f) override {
      if (f < fraction) fraction = f, point = p, normal = n;
      // Returning the fraction shortens the ray to this hit, so Box2D goes on looking only for
      // closer ones.
      return f;
    }
  };
  // Compares bytes because == treats 0 and -0 as equal, and that difference is part of what is
  // checked here.
  auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  const Vec2 directions[] = {{0, -1}, {0, 1}, {0.3f, -1}, {-1, 0}};
  // Chosen to run along edges and through exact zeros: box 4 stands at 1.25 * 4 - 3 = 2 with width
  // 1, so x = 2.5 is its right edge.
  std::vector<float> xs = {-0.0f, 0.0f, -3.5f, -2.5f, 1.2f, 1.25f, 2.5f, 3.0f, 10.5f};
  for (float x = -5; x < 13; x += 0.173f) xs.push_back(x);
  int hits = 0;
  for (Vec2 d : directions)
    for (float x : xs) {
      // Vertical and slanted rays start 6 units from the axis on the side they come from; the
      // horizontal one starts at x = 8 and uses x * 0.2 as its height.
      Vec2 origin = d.y == 0 ? Vec2{8, x * 0.2f} : Vec2{x, -6 * d.y};
      SCOPED_TRACE(testing::Message() << "from " << origin.x << ", " << origin.y << " along " << d.x << ", " << d.y);
      std::optional<RaycastHit> hit = engine.physics().Raycast(origin, d, 20);
      Vec2 n = d.Normalized();
      Closest box2d;
      // Box2D takes an end point in place of a direction and a length, so the end is built from
      // the normalized direction times the same 20.
      engine.physics().box2d().RayCast(&box2d, {origin.x, origin.y}, {origin.x + n.x * 20, origin.y + n.y * 20});
      ASSERT_EQ(hit.has_value(), box2d.fraction <= 1);
      if (!hit) continue;
      ++hits;
      EXPECT_TRUE(same(hit->point.x, box2d.point.x) && same(hit->point.y, box2d.point.y));
      EXPECT_TRUE(same(hit->normal.x, box2d.normal.x) && same(hit->normal.y, box2d.normal.y));
      EXPECT_TRUE(same(hit->distance, box2d.fraction * 20));
    }
  // Keeps the test from passing with nothing compared, which would happen if the rays all missed.
  EXPECT_GT(hits, 100);
}

// The same ray cast again with no step between sees every change made to the shapes meanwhile.
TEST_F(PhysicsTest, ARayCastAgainSeesWhatChangedSinceTheLastOne) {
  GameObject& crate = scene->CreateObject("Crate");
  crate.transform().SetPosition({0, 2, 0});
  auto* crateBox = crate.AddComponent<BoxCollider>(Vec2{2, 2});
  GameObject& lift = scene->CreateObject("Lift");
  lift.transform().SetPosition({10, 0, 0});
  lift.AddComponent<BoxCollider>(Vec2{1, 1});
  auto* liftBody = lift.AddComponent<Rigidbody>();
  // Kinematic, so gravity does not pull it away during the steps; it moves only when a case
  // teleports it.
  liftBody->SetKinematic(true);
  GameObject* roof = nullptr;
  Run(1);

  struct Case {
    const char* name;
    std::function<void()> change;
    float top;  // where the ray down meets the first shape
  };
  // The cases run in order and each builds on the state left by the one before. The tops follow
  // from centre plus half height: 2 + 1 = 3, grown 2 + 2 = 4, moved to the origin 0 + 2 = 2, the
  // lift 6 + 0.5 = 6.5, the roof 8 + 0.5 = 8.5.
  const Case cases[] = {
      {"as built", [] {}, 3},
      {"nothing changed", [] {}, 3},
      {"grown", [&] { crateBox->SetSize({2, 4}); }, 4},
      {"moved, then a step", [&] {
         // Moving a static collider through its transform is picked up by a step, hence the Run
         // below; a resize or a teleport shows in the very next ray.
         crate.transform().SetPosition({0, 0, 0});
         Run(1);
       }, 2},
      {"a body teleported over it", [&] { liftBody->Teleport({0, 6}); }, 6.5f},
      {"a new one above",
       [&] {
         roof = &scene->CreateObject("Roof");
         roof->transform().SetPosition({0, 8, 0});
         roof->AddComponent<BoxCollider>(Vec2{1, 1});
       },
       8.5f},
      {"that one gone", [&] { roof->SetActive(false); }, 6.5f},
      {"the body taken out", [&] { lift.SetActive(false); }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    std::optional<RaycastHit> hit = engine.physics().Raycast({0, 10}, {0, -1}, 20);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.y, c.top, 0.02f);
  }
}

// Ground solid from above only: what drops on it lands as on two-sided ground, what comes from
// below passes through and ends up on top, and rays from above find it.
TEST_F(PhysicsTest, TerrainSolidFromAboveCarriesWhatLandsAndLetsThroughWhatRises) {
  MeshCollider& terrain = Terrain();
  terrain.SetSolidBothSides(false);
  Body faller = Rider({0, 4});
  Body riser = Rider({5, -3});
  // At 20 units per second against gravity of 30 it climbs 20 * 20 / 60, about 6.7 units, to a
  // centre near y = 3.7. Its lower edge clears the ground by more than 2 units before it falls
  // back.
  riser.rb->SetVelocity({0, 20});
  Run(120);
  EXPECT_EQ(faller.probe->collisionEnters, 1);
  EXPECT_NEAR(faller.object->transform().position().y, 1.0f, 0.1f);
  EXPECT_GE(riser.probe->collisionEnters, 1);  // it rose through and came down on top
  EXPECT_NEAR(riser.object->transform().position().y, 1.0f, 0.1f);

  faller.object->SetActive(false);
  riser.object->SetActive(false);
  // Bit for bit the same as SEGMENT_MASK, built here from the layer number.
  const uint32_t SEGMENT_ONLY = PhysicsLayers::Mask(PelkaLayers::SEGMENT);
  std::optional<RaycastHit> hit = engine.physics().Raycast({2, 5}, {0, -1}, 10, SEGMENT_ONLY);
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->point.y, 0.0f, 1e-4f);
}

TEST_F(PhysicsTest, TerrainTurnedTriggerLetsTheBodyRiseThroughAndCarriesItWhenSolidAgain) {
  MeshCollider& terrain = Terrain();
  Body rider = Rider({0, -3});
  rider.rb->SetVelocity({0, 20});
  // Switched before the first step, so the rider never touches this ground as a solid on its way
  // up.
  terrain.SetTrigger(true);
  ASSERT_TRUE(terrain.isTrigger());

  // Waits for the exit, which comes once her lower edge is past the line. With half a height of 1
  // the centre is then above y = 1.
  ASSERT_TRUE(RunUntil([&] { return rider.probe->triggerExits == 1; }));
  EXPECT_EQ(rider.probe->triggerEnters, 1);
  EXPECT_EQ(rider.probe->collisionEnters, 0);
  EXPECT_EQ(terrainProbe->triggerEnters, 1);
  EXPECT_EQ(terrainProbe->triggerExits, 1);
  EXPECT_GT(rider.object->transform().position().y, 1.0f);

  // Solid again above her: she lands on it.
  terrain.SetTrigger(false);
  Run(120);
  // The ground became solid while she was clear of it, so this is an ordinary landing and the
  // trigger count does not move.
  EXPECT_EQ(rider.probe->collisionEnters, 1);
  EXPECT_EQ(rider.probe->triggerEnters, 1);
  EXPECT_NEAR(rider.object->transform().position().y, 1.0f, 0.1f);

  // Switching while she stands on it ends the collision at once; the overlap then counts as a trigger.
  terrain.SetTrigger(true);
  // Checked without a step in between: SetTrigger itself reports the exit to both sides. The
  // trigger enter that replaces it needs the step below.
  EXPECT_EQ(rider.probe->collisionExits, 1);
  EXPECT_EQ(terrainProbe->collisionExits, 1);
  Run(1);
  EXPECT_EQ(rider.probe->triggerEnters, 2);
}

// A static trigger volume and a mover inside it: the rider's dynamic body, or a kinematic one like
// the sun (which Box2D alone would never pair with a static collider).
enum class Mover { Dynamic, Kinematic, Probe };

// Runs the whole test body once per kind of mover, since the three are expected to behave alike
// although they are set up differently.
class PhysicsTriggerStayTest : public PhysicsTest, public ::testing::WithParamInterface<Mover> {};

TEST_P(PhysicsTriggerStayTest, StayEveryStepAndExitOnLeavingAndOnDeactivation) {
  Mover mover = GetParam();
  GameObject& volume = scene->CreateObject("TimeTrigger");
  volume.AddComponent<BoxCollider>(Vec2{2, 2})->SetTrigger(true);
  auto* volumeProbe = volume.AddComponent<ContactProbe>();

  GameObject& sun = scene->CreateObject("Sun");
  sun.SetTag("Sun");
  sun.transform().SetPosition({0.5f, 0, 0});
  auto* rb = sun.AddComponent<Rigidbody>();
  rb->SetKinematic(mover == Mover::Kinematic);
  rb->SetProbe(mover == Mover::Probe);
  // Without this the dynamic mover would fall out of the volume and spoil the stay counts.
  rb->SetGravityScale(0);
  sun.AddComponent<CircleCollider>(0.5f);
  auto* sunProbe = sun.AddComponent<ContactProbe>();
  Collider* seen = nullptr;
  volumeProbe->onTriggerEnter = [&](ContactProbe&, Collider& other) { seen = &other; };

  Run(5);
  EXPECT_EQ(volumeProbe->triggerEnters, 1);
  // Five steps give five stays, so the step that brings the enter also brings a stay.
  EXPECT_EQ(volumeProbe->triggerStays, 5);
  EXPECT_EQ(sunProbe->triggerStays, 5);
  ASSERT_NE(seen, nullptr);
  EXPECT_TRUE(seen->gameObject().CompareTag("Sun"));

  // Moved out by code: one exit, no more stays.
  sun.transform().SetPosition({10, 0, 0});
  Run(3);
  EXPECT_EQ(volumeProbe->triggerExits, 1);
  EXPECT_EQ(sunProbe->triggerExits, 1);
  // Still 5: the step in which the pair separates reports the exit and no stay.
  EXPECT_EQ(volumeProbe->triggerStays, 5);

  // Back in, then the volume is deactivated (as the pool does): the sun hears the exit.
  sun.transform().SetPosition({0, 0.5f, 0});
  Run(2);
  EXPECT_EQ(sunProbe->triggerEnters, 2);
  volume.SetActive(false);
  // The exit comes from SetActive itself, with no step run. The sun must hear it here, because the
  // volume is out of the world afterwards and could no longer produce one.
  EXPECT_EQ(sunProbe->triggerExits, 2);
  EXPECT_EQ(volumeProbe->triggerExits, 1);  // inactive objects hear nothing
  int stays = sunProbe->triggerStays;
  Run(3);
  EXPECT_EQ(sunProbe->triggerStays, stays);

  // Reactivated, it is back in the world.
  volume.SetActive(true);
  Run(1);
  EXPECT_EQ(sunProbe->triggerEnters, 3);
  // The volume did not hear its own exit on deactivation, yet its enter count keeps up with the
  // sun's: both saw three separate meetings.
  EXPECT_EQ(volumeProbe->triggerEnters, 3);
}

INSTANTIATE_TEST_SUITE_P(Movers, PhysicsTriggerStayTest,
                         ::testing::Values(Mover::Dynamic, Mover::Kinematic, Mover::Probe), [](const auto& info) {
                           switch (info.param) {
                             case Mover::Dynamic: return "Dynamic";
                             case Mover::Kinematic: return "Kinematic";
                             case Mover::Probe: return "Probe";
                           }
                           return "";
                         });

// A sensor placed every step as a probe meets what the same sensor on a dynamic body meets, in the
// same steps: static and kinematic triggers, solid ground, a falling body; the layer matrix holds.
TEST_F(PhysicsTest, ProbeSensorMeetsWhatADynamicSensorMeetsStepByStep) {
  constexpr int KEPT_APART = 12;
  // The pair is excluded before anything is placed, so the "Hidden" box lies in the sensors' path
  // and must leave no trace in their counts.
  engine.physics().SetLayerCollision(KEPT_APART, PelkaLayers::ACTIVATOR, false);
  // The two sensors ride together; each is to meet only the world.
  engine.physics().SetLayerCollision(PelkaLayers::ACTIVATOR, PelkaLayers::ACTIVATOR, false);
  // Creates an axis-aligned box without a body, which makes it static; the calls below add a body
  // to the two that should be able to move.
  auto place = [&](const char* name, Vec2 at, Vec2 size, bool trigger) -> GameObject& {
    GameObject& o = scene->CreateObject(name);
    o.transform().SetPosition({at, 0});
    o.AddComponent<BoxCollider>(size)->SetTrigger(trigger);
    return o;
  };
  place("Marker", {4, 0}, {1, 1}, true);
  place("Wall", {9, 0}, {0.5f, 4}, false);
  place("Hidden", {12, 0}, {1, 1}, true).SetLayer(KEPT_APART);
  GameObject& lift = place("Lift", {15, -0.2f}, {1, 1}, true);
  lift.AddComponent<Rigidbody>()->SetKinematic(true);
  GameObject& rock = place("Rock", {18, 3}, {1, 1}, false);
  rock.AddComponent<Rigidbody>();
  // Runs from x = 10 to 30 at y = -1.5. It catches the falling rock and lies within the sensors'
  // height, which reaches from -2 to 2.
  Terrain(0, {20, -1.5f});

  struct Sensor {
    GameObject* object;
    ContactProbe* probe;
    std::vector<int> enters, exits;
  };
  // Builds one of two sensors that differ only in the probe flag; any difference in the results
  // then comes from that flag.
  auto sensor = [&](bool probe) {
    GameObject& o = scene->CreateObject(probe ? "Probe" : "Twin");
    o.SetLayer(PelkaLayers::ACTIVATOR);
    auto* rb = o.AddComponent<Rigidbody>();
    rb->SetProbe(probe);
    rb->SetGravityScale(0);
    rb->SetFreezeRotation(true);
    o.AddComponent<BoxCollider>(Vec2{1, 4})->SetTrigger(true);
    return Sensor{&o, o.AddComponent<ContactProbe>(), {}, {}};
  };
  Sensor sensors[] = {sensor(false), sensor(true)};
  for (int step = 0; step < 240; ++step) {
    int enters[2], exits[2];
    for (int i = 0; i < 2; ++i) {
      // Both are placed at the same spot before the step. At 0.15 per step the last position is
      // 0.15 * 239 = 35.85, past the end of the terrain, so exits are covered as well as enters.
      sensors[i].object->transform().SetPosition({0.15f * static_cast<float>(step), 0, 0});
      enters[i] = sensors[i].probe->triggerEnters;
      exits[i] = sensors[i].probe->triggerExits;
    }
    engine.Step(STEP);
    for (int i = 0; i < 2; ++i) {
      // Notes the step in which the count rose. Comparing these lists catches an event that comes
      // a step early or late, which equal totals would hide.
      if (sensors[i].probe->triggerEnters > enters[i]) sensors[i].enters.push_back(step);
      if (sensors[i].probe->triggerExits > exits[i]) sensors[i].exits.push_back(step);
    }
  }
  EXPECT_GE(sensors[1].probe->triggerEnters, 4);  // marker, wall, lift, rock, terrain
  EXPECT_EQ(sensors[1].enters, sensors[0].enters);
  EXPECT_EQ(sensors[1].exits, sensors[0].exits);
  EXPECT_EQ(sensors[1].probe->triggerEnters, sensors[0].probe->triggerEnters);
  EXPECT_EQ(sensors[1].probe->triggerExits, sensors[0].probe->triggerExits);
}

// A probe or a kinematic sensor standing still keeps the static shapes around it from one step to the
// next; whatever static comes, moves, grows, goes or changes layer near it is still met or left in that
// very step.
class PhysicsStillSensorTest : public PhysicsTest, public ::testing::WithParamInterface<Mover> {};

TEST_P(PhysicsStillSensorTest, StaticCollidersComeMoveAndGo) {
  constexpr int KEPT_APART = 12;
  engine.physics().SetLayerCollision(KEPT_APART, PhysicsLayers::DEFAULT, false);
  GameObject& sensor = scene->CreateObject("Probe");
  auto* rb = sensor.AddComponent<Rigidbody>();
  // The two kinds are set up by separate switches; the rest of the test is the same for both.
  if (GetParam() == Mover::Probe) rb->SetProbe(true);
  if (GetParam() == Mover::Kinematic) rb->SetKinematic(true);
  rb->SetGravityScale(0);
  // Covers -1 to 1 on both axes and never moves, so each enter and exit below is caused by a
  // change in the static surroundings.
  sensor.AddComponent<BoxCollider>(Vec2{2, 2})->SetTrigger(true);
  auto* probe = sensor.AddComponent<ContactProbe>();
  GameObject& other = scene->CreateObject("Static");
  other.transform().SetPosition({30, 0, 0});
  auto* box = other.AddComponent<BoxCollider>(Vec2{1, 1});
  box->SetTrigger(true);
  // Lets the sensor settle with nothing near, so that whatever it keeps between steps is already
  // there before the first change.
  Run(2);

  struct Change {
    const char* what;
    std::function<void()> make;
    int enters, exits;
  };
  // The numbers are running totals and the entries depend on their order. At x = 2.5 the unit box
  // covers 2 to 3 and is clear of the sensor; grown to a width of 4 it covers 0.5 to 4.5 and
  // overlaps it, with no move involved.
  const Change changes[] = {
      {"moved in from afar",
       [&] {
         other.transform().SetPosition({0.5f, 0, 0});
       },
       1, 0},
      {"moved out",
       [&] {
         other.transform().SetPosition({2.5f, 0, 0});
       },
       1, 1},
      {"grown over it",
       [&] {
         box->SetSize({4, 1});
       },
       2, 1},
      {"gone", [&] { other.SetActive(false); }, 2, 2},
      {"moved away while gone",
       [&] {
         other.transform().SetPosition({30, 0, 0});
       },
       2, 2},
      {"back far away", [&] { other.SetActive(true); }, 2, 2},
      {"built on it",
       [&] {
         scene->CreateObject("New").AddComponent<BoxCollider>(Vec2{1, 1})->SetTrigger(true);
       },
       3, 2},
      {"moved in on a layer kept apart",
       [&] {
         other.SetLayer(KEPT_APART);
         other.transform().SetPosition({0.5f, 0, 0});
       },
       3, 2},
      {"its layer met again", [&] { other.SetLayer(PhysicsLayers::DEFAULT); }, 4, 2},
      // Only the changed corner of a probe's neighbourhood is gathered again: what it meets stays met.
      {"a neighbour built beside it",
       [&] {
         GameObject& beside = scene->CreateObject("Beside");
         beside.transform().SetPosition({2.5f, 0, 0});
         beside.AddComponent<BoxCollider>(Vec2{1, 1})->SetTrigger(true);
       },
       4, 2},
      {"both kept apart by the matrix",
       [&] { engine.physics().SetLayerCollision(PhysicsLayers::DEFAULT, PhysicsLayers::DEFAULT, false); }, 4, 4},
      {"both met again by the matrix",
       [&] { engine.physics().SetLayerCollision(PhysicsLayers::DEFAULT, PhysicsLayers::DEFAULT, true); }, 6, 4},
      // Box2D hands the new shape the memory of the old one.
      {"gone and another built where it stood",
       [&] {
         // One exit and one enter are due in the same step: totals go from 6 and 4 to 7 and 5.
         // Taking the new shape for the old one because of its address would report neither.
         other.SetActive(false);
         GameObject& newer = scene->CreateObject("Newer");
         newer.transform().SetPosition({0.5f, 0, 0});
         newer.AddComponent<BoxCollider>(Vec2{1, 1})->SetTrigger(true);
       },
       7, 5},
      {"the newer one moved out", [&] { scene->Find("Newer")->transform().SetPosition({3, 0, 0}); }, 7, 6},
  };
  for (const Change& change : changes) {
    change.make();
    // A single step, so a change noticed one step late fails right here.
    Run(1);
    EXPECT_EQ(probe->triggerEnters, change.enters) << change.what;
    EXPECT_EQ(probe->triggerExits, change.exits) << change.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Sensors, PhysicsStillSensorTest, ::testing::Values(Mover::Kinematic, Mover::Probe),
                         [](const auto& info) { return info.param == Mover::Probe ? "Probe" : "Kinematic"; });

// A static collider waits to be built until something asks or the world steps, so a segment spawned
// and then placed is built where it lands; whoever asks earlier finds it where it stands then.
TEST_F(PhysicsTest, AStaticColliderSpawnedThenPlacedIsFoundWhereItStands) {
  struct Case {
    const char* what;
    bool askedBeforePlacing;
    float xBeforeStep;  // where a ray meets its near face before the next step
  };
  // A query builds whatever is waiting. Asked at x = 0 first, the collider is built there and
  // later rays meet its face at -0.5 until a step moves it; not asked, it is built where it was
  // placed, with its face at 5 - 0.5 = 4.5.
  const Case cases[] = {{"placed before anyone asked", false, 4.5f}, {"asked about, then placed", true, -0.5f}};
  float y = 0;
  for (const Case& c : cases) {
    GameObject& o = scene->CreateObject(c.what);
    o.transform().SetPosition({0, y, 0});
    auto* box = o.AddComponent<BoxCollider>(Vec2{1, 1});
    if (c.askedBeforePlacing) {
      EXPECT_EQ(engine.physics().OverlapPoint({0, y}), box) << c.what;
    }
    o.transform().SetPosition({5, y, 0});
    auto hit = engine.physics().Raycast({-5, y}, {1, 0}, 20);
    ASSERT_TRUE(hit.has_value()) << c.what;
    EXPECT_NEAR(hit->point.x, c.xBeforeStep, 1e-3f) << c.what;
    Run(1);
    hit = engine.physics().Raycast({-5, y}, {1, 0}, 20);
    ASSERT_TRUE(hit.has_value()) << c.what;
    EXPECT_EQ(hit->collider, box) << c.what;
    EXPECT_NEAR(hit->point.x, 4.5f, 1e-3f) << c.what;
    // Moves the next case to another height, so its ray cannot meet the box left over from this
    // one.
    y += 10;
  }
}

TEST_F(PhysicsTest, RaysAndQueriesDoNotSeeAProbe) {
  GameObject& o = scene->CreateObject("Probe");
  o.AddComponent<Rigidbody>()->SetProbe(true);
  o.AddComponent<BoxCollider>(Vec2{2, 2})->SetTrigger(true);
  Run(1);
  EXPECT_FALSE(engine.physics().Raycast({-5, 0}, {1, 0}, 10).has_value());
  // The probe still lies over this point; being a probe hides it from point queries as well as
  // from rays.
  EXPECT_EQ(engine.physics().OverlapPoint({0, 0}), nullptr);
  // Clearing the flag turns it into an ordinary body that rays can hit, trigger or not, after the
  // next step.
  o.GetComponent<Rigidbody>()->SetProbe(false);
  Run(1);
  EXPECT_TRUE(engine.physics().Raycast({-5, 0}, {1, 0}, 10).has_value());
}

TEST_F(PhysicsTest, HandlersMayDeactivateDestroySpawnAndSwitchDuringCallbacks) {
  MeshCollider& terrain = Terrain();
  std::vector<Body> riders;
  // All six start at the same height, 3 units apart at x = -7.5 to 7.5, so they land in the same
  // step and their handlers change the world while other contacts of that step are still to be
  // reported.
  for (int i = 0; i < 6; ++i) riders.push_back(Rider({-7.5f + 3.0f * static_cast<float>(i), 2}));
  GameObject& coin = scene->CreateObject("Coin");
  coin.transform().SetPosition({-7.5f, 1.5f, 0});
  coin.AddComponent<CircleCollider>(0.5f)->SetTrigger(true);
  auto* coinProbe = coin.AddComponent<ContactProbe>();
  // Rider 0 overlaps the coin, so the coin switches itself off from inside its own trigger
  // callback.
  coinProbe->onTriggerEnter = [](ContactProbe& self, Collider&) { self.gameObject().SetActive(false); };

  riders[0].probe->onCollisionEnter = [](ContactProbe& self, const Collision&) { self.gameObject().SetActive(false); };
  int destroyedHeard = 0;
  riders[1].probe->onCollisionEnter = [&](ContactProbe& self, const Collision&) {
    ++destroyedHeard;
    self.gameObject().Destroy();
  };
  // The other side here is the ground, so this switches off what all the riders are landing on, in
  // the middle of the dispatch.
  riders[2].probe->onCollisionEnter = [](ContactProbe&, const Collision& c) { c.gameObject->SetActive(false); };
  riders[3].probe->onCollisionEnter = [&](ContactProbe& self, const Collision&) {
    GameObject& spawned = scene->CreateObject("Spawned");
    spawned.transform().SetPosition(self.transform().position() + Vec3{0, 3, 0});
    spawned.AddComponent<Rigidbody>();
    spawned.AddComponent<BoxCollider>();
  };
  riders[4].probe->onCollisionEnter = [](ContactProbe& self, const Collision&) {
    self.GetComponent<BoxCollider>()->SetTrigger(true);
    self.GetComponent<Rigidbody>()->SetKinematic(true);
  };
  riders[5].probe->onCollisionEnter = [](ContactProbe& self, const Collision&) {
    // Removes the collider the contact belongs to, while its object and body live on.
    self.GetComponent<BoxCollider>()->Destroy();
  };

  Run(60);
  EXPECT_FALSE(coin.activeSelf());
  EXPECT_FALSE(riders[0].object->activeSelf());
  EXPECT_FALSE(terrain.gameObject().activeSelf());  // rider 2 switched the ground off
  // Destroy was called inside the callback, and the rider must hear nothing further after that.
  EXPECT_EQ(destroyedHeard, 1);
  // Rider 1 is destroyed, so its pointers are dead and must not be read below. The later riders
  // move down by one: riders[3] is from here on the one created as number 4, which made itself
  // kinematic.
  riders.erase(riders.begin() + 1);
  for (const Body& r : riders) EXPECT_LE(r.probe->collisionEnters, 1);
  EXPECT_EQ(engine.physics().Raycast({0, 5}, {0, -1}, 10, SEGMENT_MASK), std::nullopt);

  terrain.gameObject().SetActive(true);
  Run(60);
  EXPECT_NE(scene->Find("Spawned"), nullptr);
  EXPECT_TRUE(riders[3].rb->isKinematic());
  // Unloading the scene takes every body and collider out of the world.
  engine.scenes().LoadSceneNow("Physics");
  EXPECT_EQ(engine.physics().colliderCount(), 0u);
  EXPECT_EQ(engine.physics().rigidbodyCount(), 0u);
}

TEST_F(PhysicsTest, VelocityChangeIgnoresMassWhileImpulseDoesNot) {
  std::vector<Rigidbody*> bodies;
  for (float mass : {0.5f, 1.0f, 40.0f}) {
    GameObject& o = scene->CreateObject("Mass");
    // The masses double as spacing: x = 5, 10 and 400, so the unit boxes never touch.
    o.transform().SetPosition({mass * 10, 0, 0});
    auto* rb = o.AddComponent<Rigidbody>();
    o.AddComponent<BoxCollider>(Vec2{1, 1});
    rb->SetGravityScale(0);
    rb->SetMass(mass);
    rb->AddVelocityChange({3, 4});
    // Successive changes add up whatever the mass: (3, 4) and (1, 0) give (4, 4).
    rb->AddVelocityChange({1, 0});
    bodies.push_back(rb);
  }
  Run(1);
  for (Rigidbody* rb : bodies) {
    SCOPED_TRACE(rb->mass());
    EXPECT_NEAR(rb->velocity().x, 4, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, 4, 1e-4f);
    // One step at 4 units per second moves the body 4 * 0.025 = 0.1.
    EXPECT_NEAR(rb->gameObject().transform().position().y, 4 * STEP, 1e-4f);
    rb->SetVelocity({});
    rb->AddImpulse({0, 2});
    // An impulse is divided by the mass: 2 gives a speed of 4 at mass 0.5 and of 0.05 at mass 40.
    // It shows at once, without a step.
    EXPECT_NEAR(rb->velocity().y, 2 / rb->mass(), 1e-4f);
  }
}

TEST_F(PhysicsTest, KinematicBodiesIgnoreGravityAndMoveOnlyByCode) {
  Body still = Rider({0, 10});
  still.rb->SetKinematic(true);
  Body mover = Rider({5, 10});
  mover.rb->SetKinematic(true);
  mover.rb->SetVelocity({2, 0});
  Body falling = Rider({-5, 10});
  Run(40);  // one second

  EXPECT_TRUE(still.rb->isKinematic());
  EXPECT_FLOAT_EQ(still.object->transform().position().y, 10);
  // Starts at 5 and moves at 2 per second for one second. A kinematic body follows its own
  // velocity while gravity leaves its height alone.
  EXPECT_NEAR(mover.object->transform().position().x, 7, 1e-3f);
  EXPECT_FLOAT_EQ(mover.object->transform().position().y, 10);
  // There is no ground here: after one second it has fallen about 15 units, from 10 to around -5.
  EXPECT_LT(falling.object->transform().position().y, 0);
  EXPECT_NEAR(engine.physics().gravity().y, -30, 1e-6f);

  // Made dynamic again, it takes part in physics.
  still.rb->SetKinematic(false);
  Run(10);
  // A quarter of a second of free fall is about 0.9 units, so it has to be clearly below 9.5.
  EXPECT_LT(still.object->transform().position().y, 9.5f);

  // MovePosition brings a kinematic body there in one step, near or far, and keeps its own velocity.
  for (Vec2 target : {Vec2{7.5f, 10.5f}, Vec2{0, 20}}) {
    mover.rb->MovePosition(target);
    Run(1);
    EXPECT_NEAR(mover.object->transform().position().x, target.x, 1e-3f);
    EXPECT_NEAR(mover.object->transform().position().y, target.y, 1e-3f);
    // Still the 2 set at the start: the speed needed to reach the target must not be left behind
    // as the body's velocity.
    EXPECT_NEAR(mover.rb->velocity().x, 2, 1e-5f);
  }
}

TEST_F(PhysicsTest, CollidersFollowTheirObjectsMovedByCode) {
  GameObject& segment = scene->CreateObject("Segment");
  GameObject& ground = scene->CreateObject("Ground", &segment);
  ground.SetLayer(PelkaLayers::SEGMENT);
  ground.transform().SetLocalPosition({1, 0, 0});
  ground.AddComponent<BoxCollider>(Vec2{2, 1});
  Run(1);
  // Casts straight down at x against the Segment layer only, which tells whether the ground is
  // there.
  auto at = [&](float x) { return engine.physics().Raycast({x, 5}, {0, -1}, 10, SEGMENT_MASK).has_value(); };
  EXPECT_TRUE(at(1));

  segment.transform().SetPosition({20, 0, 0});
  // The scale acts on the child's offset as well as on its size: centre 20 + 2 * 1 = 22, width 2 *
  // 2 = 4, so the ground covers x from 20 to 24.
  segment.transform().SetLocalScale({2, 1, 1});
  Run(1);
  EXPECT_FALSE(at(1));
  EXPECT_TRUE(at(22));
  EXPECT_TRUE(at(23.5f));  // the parent's scale widened it
  EXPECT_FALSE(at(24.5f));

  // Deactivated by the pool it leaves the world; reactivated it is back.
  segment.SetActive(false);
  // No step is needed in either direction: rays miss it as soon as it is inactive and find it
  // again as soon as it is back.
  EXPECT_FALSE(at(22));
  segment.SetActive(true);
  EXPECT_TRUE(at(22));
}

TEST_F(PhysicsTest, CollidersAttachToTheNearestBodyWhateverTheComponentOrder) {
  GameObject& rider = scene->CreateObject("Rider");
  rider.transform().SetPosition({0, 10, 0});
  // Between BeginBuild and EndBuild the parts can be added in whatever order suits; the colliders
  // are matched with the body once the hierarchy is complete.
  scene->BeginBuild();
  auto* own = rider.AddComponent<BoxCollider>();  // before its body
  auto* rb = rider.AddComponent<Rigidbody>();
  GameObject& board = scene->CreateObject("Board", &rider);
  board.transform().SetLocalPosition({0, -1.5f, 0});
  auto* child = board.AddComponent<BoxCollider>(Vec2{2, 0.2f});
  scene->EndBuild();

  EXPECT_EQ(own->attachedRigidbody(), rb);
  EXPECT_EQ(child->attachedRigidbody(), rb);
  Run(20);
  float y = rider.transform().position().y;
  EXPECT_LT(y, 9);
  std::optional<RaycastHit> hit = engine.physics().Raycast({0.3f, 20}, {0, -1}, 40);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, own);
  // Comes from below at x = 0.9, under the board, which reaches 1 unit to each side. Its lower
  // face is 1.5 + 0.1 = 1.6 below the rider, and it moves along with the body's fall.
  hit = engine.physics().Raycast({0.9f, -20}, {0, 1}, 40);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, child);
  EXPECT_NEAR(hit->point.y, y - 1.6f, 0.05f);

  // Without the body the colliders stay in place as static ones.
  rb->SetEnabled(false);
  EXPECT_EQ(child->attachedRigidbody(), nullptr);
  EXPECT_TRUE(child->isInWorld());
  Run(10);
  // With the body disabled nothing pulls the rider down any more, so the height read before stays
  // exactly the same.
  EXPECT_FLOAT_EQ(rider.transform().position().y, y);
}

TEST_F(PhysicsTest, ReshapingKeepsContactsGoing) {
  MeshCollider& terrain = Terrain();
  Body rider = Rider({0, 1.2f});
  GameObject& pulse = scene->CreateObject("Pulse");
  pulse.transform().SetPosition({0, 1, 0});
  auto* volume = pulse.AddComponent<CircleCollider>(1.0f);
  volume->SetTrigger(true);
  Run(20);
  ASSERT_EQ(rider.probe->collisionEnters, 1);
  ASSERT_EQ(rider.probe->triggerEnters, 1);

  // A pulsing scale, re-sampled terrain with as many points, a new radius: contacts carry on.
  for (int i = 0; i < 10; ++i) {
    float s = 1 + 0.05f * static_cast<float>(i % 3);
    pulse.transform().SetLocalScale({s, s, 1});
    std::vector<Vec2> points = terrain.points();
    for (Vec2& p : points) p.y = 0.001f * static_cast<float>(i);
    // The number of points is unchanged, so the existing shape is adjusted in place; replacing it
    // would end the contact and start another one.
    terrain.SetPoints(points);
    volume->SetRadius(1.0f + 0.01f * static_cast<float>(i));
    Run(1);
  }
  EXPECT_EQ(rider.probe->collisionExits, 0);
  EXPECT_EQ(rider.probe->triggerExits, 0);
  EXPECT_EQ(rider.probe->collisionEnters, 1);
  EXPECT_EQ(rider.probe->triggerEnters, 1);
  // The last pass lifts the ground to 0.001 * 9 = 0.009, and the rider's centre stands 1 above it.
  EXPECT_NEAR(rider.object->transform().position().y, 1.009f, 0.05f);

  // A terrain with fewer points is rebuilt: the old contact ends and a new one begins.
  terrain.SetPoints({{-5, 0}, {5, 0}});
  // The exit is reported by SetPoints itself; the enter for the rebuilt ground has to wait for a
  // step.
  EXPECT_EQ(rider.probe->collisionExits, 1);
  Run(10);
  EXPECT_EQ(rider.probe->collisionEnters, 2);
}

TEST_F(PhysicsTest, CollidersEnteringDuringABuildHoldAreBuiltWhenItCloses) {
  auto box = [&](const char* name, float x) -> GameObject& {
    GameObject& o = scene->CreateObject(name);
    // Inactive before it gets its collider, so nothing enters the world until a test activates the
    // object.
    o.SetActive(false);
    o.transform().SetPosition({x, 0, 0});
    o.AddComponent<BoxCollider>(Vec2{2, 2});
    return o;
  };
  GameObject& kept = box("kept", 0);
  GameObject& passing = box("passing", 5);
  auto hitAt = [&](float x) { return engine.physics().Raycast({x, 5}, {0, -1}, 10).has_value(); };
  {
    // While this object lives, colliders that become active wait. Its end at the closing brace
    // builds those that are still active.
    Physics::BuildHold hold(engine.physics());
    kept.SetActive(true);
    passing.SetActive(true);
    // A ray would normally cause waiting colliders to be built; under a hold it finds nothing and
    // builds nothing.
    EXPECT_FALSE(hitAt(0));
    passing.SetActive(false);
  }
  EXPECT_TRUE(hitAt(0));
  EXPECT_FALSE(hitAt(5));
  // The passing box came and went within the hold, so it was never built and only the kept one is
  // counted.
  EXPECT_EQ(engine.physics().colliderCount(), 1u);
  passing.SetActive(true);
  EXPECT_TRUE(hitAt(5));
}

// Changes made while a collider waits (trigger, size, a body coming up) keep it waiting; it is built
// with all of them when the hold closes.
TEST_F(PhysicsTest, CollidersChangedDuringABuildHoldStillWaitForIt) {
  GameObject& o = scene->CreateObject("held");
  o.SetActive(false);
  auto* box = o.AddComponent<BoxCollider>(Vec2{2, 2});
  Rigidbody* rb = nullptr;
  auto hit = [&] { return engine.physics().Raycast({0, 5}, {0, -1}, 10); };
  {
    Physics::BuildHold hold(engine.physics());
    o.SetActive(true);
    box->SetTrigger(true);
    box->SetSize({4, 4});
    // A body arriving makes the collider belong to it, one more change that must not get it built
    // ahead of the hold's end.
    rb = o.AddComponent<Rigidbody>();
    rb->SetKinematic(true);
    EXPECT_FALSE(box->isInWorld());
    EXPECT_FALSE(hit().has_value());
  }
  auto found = hit();
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->collider, box);
  EXPECT_TRUE(box->isTrigger());
  // The new size is in effect: half of 4 puts the top at y = 2, where the original size would have
  // given 1.
  EXPECT_NEAR(found->point.y, 2, 1e-3);
  EXPECT_EQ(Physics::RigidbodyOf(*box), rb);
}

TEST_F(PhysicsTest, LayerMatrixLetsChosenLayersPassEachOther) {
  Terrain();
  EXPECT_TRUE(engine.physics().LayersCollide(PelkaLayers::PELKA, PelkaLayers::SEGMENT));
  engine.physics().SetLayerCollision(PelkaLayers::PELKA, PelkaLayers::SEGMENT, false);
  // Asked with the layers swapped: the matrix is symmetric, so a single call settles both
  // directions.
  EXPECT_FALSE(engine.physics().LayersCollide(PelkaLayers::SEGMENT, PelkaLayers::PELKA));
  Body ghost = Rider({0, 2});
  Body solid = Rider({4, 2});
  // Takes this rider off the layer that was just excluded, before the first step, so it lands
  // where the other falls through.
  solid.object->SetLayer(PhysicsLayers::DEFAULT);
  Run(40);
  EXPECT_EQ(ghost.probe->collisionEnters, 0);
  EXPECT_LT(ghost.object->transform().position().y, -5);
  EXPECT_EQ(solid.probe->collisionEnters, 1);

  // Changing the object's layer is picked up at the next step.
  solid.object->SetLayer(PelkaLayers::PELKA);
  Run(20);
  // The contact that was holding the rider up ends with the layer change and it falls, so a layer
  // is not something read only when a contact begins.
  EXPECT_EQ(solid.probe->collisionExits, 1);
  EXPECT_LT(solid.object->transform().position().y, 0);
}

TEST_F(PhysicsTest, ConcavePolygonKeepsItsNotch) {
  GameObject& o = scene->CreateObject("L");
  // An L: the square (1..2, 1..2) is outside it.
  o.AddComponent<PolygonCollider>(std::vector<Vec2>{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
  // The outline is concave while Box2D polygons are convex, so the notch survives only if the
  // shape is not replaced by its hull; the point (1.5, 1.5) tells the two apart.
  Run(1);
  struct Case {
    Vec2 point;
    bool inside;
  };
  const Case cases[] = {
      {{0.5f, 0.5f}, true}, {{1.5f, 0.5f}, true}, {{0.5f, 1.5f}, true}, {{1.5f, 1.5f}, false}, {{3, 3}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
    EXPECT_EQ(engine.physics().OverlapPoint(c.point) != nullptr, c.inside);
  }
  std::vector<Collider*> found;
  // The notch's sides lie on x = 1 and y = 1, so they are 0.6 away from this centre: a radius of
  // 0.3 misses and 0.7 reaches.
  engine.physics().QueryCircle({1.6f, 1.6f}, 0.3f, found);
  EXPECT_TRUE(found.empty());
  engine.physics().QueryCircle({1.6f, 1.6f}, 0.7f, found);
  // Both arms of the L are within reach, yet the collider is listed once.
  EXPECT_EQ(found.size(), 1u);
}

// Same scene, same steps, same result to the last bit.
std::vector<Vec3> RunPile() {
  // A new engine for each call, so nothing carries over from one run to the next and a difference
  // can only come from the simulation.
  Engine engine;
  engine.scenes().Register("Pile", [](Scene& s) {
    GameObject& ground = s.CreateObject("Ground");
    std::vector<Vec2> points;
    // A shallow bowl, y = 0.05 * x * x, which makes the boxes slide together and keep touching;
    // that brings out any dependence on contact order.
    for (int x = -10; x <= 10; ++x) points.push_back({static_cast<float>(x), 0.05f * static_cast<float>(x * x)});
    ground.AddComponent<MeshCollider>(points);
    for (int i = 0; i < 8; ++i) {
      GameObject& box = s.CreateObject("Box");
      box.transform().SetPosition({0.3f * static_cast<float>(i) - 1, 2 + 1.1f * static_cast<float>(i), 0});
      box.AddComponent<Rigidbody>();
      box.AddComponent<BoxCollider>(Vec2{1, 1});
    }
  });
  Scene& scene = engine.scenes().LoadSceneNow("Pile");
  for (int i = 0; i < 200; ++i) engine.Step(STEP);
  std::vector<Vec3> out;
  // Positions are copied out because the scene goes away with the engine on return. The objects
  // come in the order of the scene's list, so the two runs line up entry by entry.
  for (const auto& o : scene.objects()) out.push_back(o->transform().position());
  return out;
}

TEST(PhysicsWorldTest, SameInputsGiveTheSameResult) { EXPECT_EQ(RunPile(), RunPile()); }

TEST(PhysicsWorldTest, EmptyWorldAndZeroStepDoNothing) {
  // Used without an engine or a scene: a bare world has to put up with steps of zero and negative
  // length and with a dispatch that has nothing to report.
  Physics physics;
  physics.Step(STEP);
  physics.Step(0);
  physics.Step(-1);
  physics.DispatchContacts();
  EXPECT_EQ(physics.Raycast({0, 0}, {1, 0}, 100), std::nullopt);
  EXPECT_EQ(physics.OverlapPoint({0, 0}), nullptr);
  physics.SetGravity({0, -9.8f});
  EXPECT_FLOAT_EQ(physics.gravity().y, -9.8f);
}

TEST(PhysicsLayersTest, NamesAndMasksComeFromOneTable) {
  struct Case {
    const char* name;
    int layer;
  };
  const Case cases[] = {{"Default", 0}, {"Activator", 8}, {"Pelka", 9}, {"Environment", 10}, {"Segment", 11}};
  for (const Case& c : cases) {
    EXPECT_EQ(PelkaLayers::NameToLayer(c.name), c.layer);
    EXPECT_EQ(PelkaLayers::LayerToName(c.layer), c.name);
  }
  // Lookup is exact in case, and an unknown name gives -1, which a caller has to check before
  // using it as a layer.
  EXPECT_EQ(PelkaLayers::NameToLayer("segment"), -1);
  EXPECT_EQ(PelkaLayers::LayerToName(5), "");
  EXPECT_EQ(PhysicsLayers::Mask(PelkaLayers::SEGMENT), 2048u);
  // Bits 11 and 9 together make 2560; the unknown name adds nothing and does not spoil the mask.
  EXPECT_EQ(PelkaLayers::GetMask({"Segment", "Pelka", "Nope"}), 2048u | 512u);
  // Layers run from 0 to 31. Shifting a 32-bit value by 32 is undefined in C++, so an out-of-range
  // layer gives an empty mask.
  EXPECT_EQ(PhysicsLayers::Mask(32), 0u);
}

}  // namespace

namespace {

// Overrides no contact callback at all, the baseline that must be reported as handling nothing.
struct NoHandler : Component {};
struct StayOnly : Component {
  void OnTriggerStay(Collider&) override {}
};
struct TriggerExitOnly : Component {
  void OnTriggerExit(Collider&) override {}
};
struct CollisionExitOnly : Component {
  void OnCollisionExit(const Collision&) override {}
};
// Declares nothing itself; its handlers come from the base, so a check limited to the type's own
// members would miss them.
struct InheritedHandlers : ContactProbe {};

}  // namespace

// Enters and exits go only to components whose type handles one: a handler missed here is a silent bug.
TEST_F(PhysicsTest, ContactHandlersAreSeenWhereverTheTypeDeclaresThem) {
  GameObject& o = scene->CreateObject("Handlers");
  struct Case {
    const char* name;
    Component* component;
    bool contacts;
    bool stays;
  } cases[] = {
      {"none", o.AddComponent<NoHandler>(), false, false},
      {"stay only", o.AddComponent<StayOnly>(), false, true},
      {"trigger exit only", o.AddComponent<TriggerExitOnly>(), true, false},
      {"collision exit only", o.AddComponent<CollisionExitOnly>(), true, false},
      {"inherited", o.AddComponent<InheritedHandlers>(), true, true},
  };
  // Two separate answers: one covers enters and exits, the other stays. Handling stays alone does
  // not count as handling contacts, nor the other way round.
  for (const Case& c : cases) {
    EXPECT_EQ(c.component->HandlesContacts(), c.contacts) << c.name;
    EXPECT_EQ(c.component->HandlesTriggerStay(), c.stays) << c.name;
  }
}

// An object hears stays while one of its live components handles them, however they come and go.
TEST_F(PhysicsTest, AnObjectHearsStaysWhileALiveComponentHandlesThem) {
  GameObject& o = scene->CreateObject("Listener");
  Component* first = nullptr;
  Component* second = nullptr;
  struct Case {
    const char* name;
    std::function<void()> change;
    bool hears;
  };
  // The steps build on each other. Destroying the first handler leaves the inherited one, so the
  // answer holds; it turns false when the second goes and true again with a new one, so the object
  // cannot just set a flag once and keep it.
  const Case cases[] = {
      {"none yet", [&] { o.AddComponent<NoHandler>(); }, false},
      {"one handler", [&] { first = o.AddComponent<StayOnly>(); }, true},
      {"an inherited one too", [&] { second = o.AddComponent<InheritedHandlers>(); }, true},
      {"first destroyed", [&] { first->Destroy(); }, true},
      {"both destroyed", [&] { second->Destroy(); }, false},
      {"another added", [&] { o.AddComponent<StayOnly>(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    // Destroy takes effect during a step, so the answer is read only after one has run.
    Run(1);
    EXPECT_EQ(o.HandlesTriggerStay(), c.hears);
  }
}
