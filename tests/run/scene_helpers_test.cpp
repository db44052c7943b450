// The small level-design components: layer-filtered trigger and collision events, re-parenting,
// endless rotation.
#include <gtest/gtest.h>

#include "common/pelka_layers.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/circle_collider.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/rigidbody.h"
#include "run/collision_handler.h"
#include "run/elevated_ground_handler.h"
#include "run/reparenter.h"
#include "run/rotator.h"
#include "run/trigger_handler.h"
#include "run_fixture.h"

namespace {

// Drops balls onto blocks and steps the engine by the physics step to see which contacts the
// handlers report, then checks re-parenting and rotation without any physics bodies. A handler is
// given its layer by name, while the ball gets its layer by number, so the tests also cover the
// match between the two. Results are read from a counter raised by the handler's event or from
// captured log lines.
class SceneHelpersTest : public RunFixture {
 protected:
  static constexpr float PHYSICS_STEP = Time::DEFAULT_FIXED_STEP;

  // A ball on `layer` dropped from just above the origin.
  Rigidbody* DropBall(int layer) {
    GameObject& ball = Make("ball");
    ball.SetLayer(layer);
    ball.transform().SetPosition({0, 1.5f, 0});
    ball.AddComponent<CircleCollider>(0.5f);
    return ball.AddComponent<Rigidbody>();
  }

  GameObject& Block(bool trigger) {
    GameObject& block = Make("block");
    block.AddComponent<BoxCollider>(Vec2{4, 1})->SetTrigger(trigger);
    return block;
  }

  void PhysicsSteps(int n) { Steps(n, PHYSICS_STEP); }
};

TEST_F(SceneHelpersTest, TriggerHandlerHearsOnlyItsLayer) {
  struct Case {
    int layer;
    int raised;
  };
  const Case cases[] = {{PelkaLayers::PELKA, 1}, {PhysicsLayers::DEFAULT, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layer);
    auto* handler = Block(true).AddComponent<TriggerHandler>();
    handler->layerName = "Pelka";
    int raised = 0;
    handler->onTrigger.Add([&raised] { ++raised; });
    Rigidbody* ball = DropBall(c.layer);
    PhysicsSteps(20);
    EXPECT_EQ(raised, c.raised);
    // Both cases use the same spot. The pair is removed and a step passes before the next one is
    // built, so the second ball can't meet leftovers of the first.
    ball->gameObject().Destroy();
    handler->gameObject().Destroy();
    PhysicsSteps(1);
  }
}

TEST_F(SceneHelpersTest, CollisionHandlerReportsTouchAndRelease) {
  GameObject& ground = Block(false);
  auto* handler = ground.AddComponent<CollisionHandler>();
  handler->layerName = "Pelka";
  ground.AddComponent<ElevatedGroundHandler>();
  // Log lines are the effect this test reads from the ground handler, so capturing has to begin
  // before the ball is dropped.
  LogCapture log;
  Rigidbody* ball = DropBall(PelkaLayers::PELKA);
  PhysicsSteps(20);
  EXPECT_EQ(log.Count("Elevated ground entered"), 1u);
  // Lifting the ball to y 10 breaks the contact without a bounce. Two steps are enough to report
  // the release and too few for it to fall back and touch again.
  ball->Teleport({0, 10});
  PhysicsSteps(2);
  EXPECT_EQ(log.Count("Elevated ground exit"), 1u);
}

TEST_F(SceneHelpersTest, CollisionHandlerIgnoresOtherLayersAndTriggers) {
  auto* solid = Block(false).AddComponent<CollisionHandler>();
  solid->layerName = "Pelka";
  int raised = 0;
  solid->onCollision.Add([&raised] { ++raised; });
  DropBall(PhysicsLayers::DEFAULT);
  PhysicsSteps(20);
  EXPECT_EQ(raised, 0);

  GameObject& sensor = Block(true);
  // The first block and ball are still at the origin, so the sensor is placed 20 units away from
  // them.
  sensor.transform().SetPosition({20, 0, 0});
  auto* trigger = sensor.AddComponent<CollisionHandler>();
  trigger->layerName = "Pelka";
  trigger->onCollision.Add([&raised] { ++raised; });
  Rigidbody* ball = DropBall(PelkaLayers::PELKA);
  // The ball is on the right layer and over the block this time, so the block being a trigger is
  // the one thing left to keep the handler silent.
  ball->Teleport({20, 1.5f});
  PhysicsSteps(20);
  EXPECT_EQ(raised, 0);
}

TEST_F(SceneHelpersTest, ReparenterMovesBetweenItsParents) {
  GameObject& a = Make("a");
  a.transform().SetPosition({5, 0, 0});
  a.transform().SetLocalScale({2, 2, 2});
  GameObject& b = Make("b");
  GameObject& item = Make("item");
  item.transform().SetLocalScale({3, 3, 3});
  auto* reparenter = item.AddComponent<Reparenter>();
  reparenter->parent = &a;
  reparenter->parentPos = {1, 2, 0};
  reparenter->unparent = &b;
  reparenter->unparentPos = {0, -1, 0};

  reparenter->Reparent();
  EXPECT_EQ(item.parent(), &a);
  // The local scale is set to one outright. Keeping the old local scale would leave 3, and keeping
  // the world size under a parent scaled by 2 would give 1.5.
  EXPECT_EQ(item.transform().localScale(), Vec3::One());
  EXPECT_EQ(item.transform().localPosition(), (Vec3{1, 2, 0}));
  reparenter->Unparent();
  EXPECT_EQ(item.parent(), &b);
  EXPECT_EQ(item.transform().localPosition(), (Vec3{0, -1, 0}));
}

TEST_F(SceneHelpersTest, RotatorTurnsSteadilyPastAFullTurn) {
  auto* rotator = Make("wheel").AddComponent<Rotator>();
  rotator->axis = Rotator::Axis::Z;
  rotator->speed = 90;
  // The direction is worked out from the axis by the time one frame has passed.
  Steps(1);
  EXPECT_EQ(rotator->direction, (Vec3{0, 0, 1}));
  Steps(60);  // 1 s
  EXPECT_NEAR(rotator->transform().eulerAngles().z, 90, 2);
  Steps(240);  // 5 s: 450 degrees
  // 301 frames at 1.5 degrees make 451.5, which reads as 91.5 after a full turn. The tolerance of
  // 2 covers the extra first frame.
  EXPECT_NEAR(rotator->transform().eulerAngles().z, 90, 2);
  Steps(30);
  EXPECT_NEAR(rotator->transform().eulerAngles().z, 135, 2);
}

// A pickup put away in the pool stands still there and turns on from the same angle when back.
TEST_F(SceneHelpersTest, RotatorStandsStillWhilePutAway) {
  auto* rotator = Make("pickup").AddComponent<Rotator>();
  rotator->axis = Rotator::Axis::Z;
  rotator->speed = 90;
  Steps(31);  // 0.5 s
  float turned = rotator->transform().eulerAngles().z;
  EXPECT_NEAR(turned, 45, 2);
  rotator->gameObject().SetActive(false);
  // An active rotator would turn another 90 degrees in these 60 frames.
  Steps(60);
  EXPECT_FLOAT_EQ(rotator->transform().eulerAngles().z, turned);
  rotator->gameObject().SetActive(true);
  Steps(30);
  // Only active frames count: 31 before and 30 after make about 91.5 degrees.
  EXPECT_NEAR(rotator->transform().eulerAngles().z, 90, 2);
}

}  // namespace
