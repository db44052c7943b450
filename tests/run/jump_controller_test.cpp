/*
 * Checks a rider's jump from take-off to landing against real colliders. On the ground a follower
 * moves her along a spline; a jump turns following off and leaves her to the rigidbody, and
 * touching ground on the segment layer puts the follower on that ground's path and turns following
 * on again. The isAirborne flag ties this together: while it is set further jumps are refused, and
 * without it contacts are not landings. Flights are stepped with the fixed physics step, and the
 * fixture counts the jump and landing events.
 */
#include "run/jump_controller.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "common/pelka_constants.h"
#include "common/pelka_layers.h"
#include "platform/core/log.h"
#include "platform/core/message_bus.h"
#include "platform/physics/circle_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/spline/spline_follower.h"
#include "run/follow_contour_airborne.h"
#include "run/spline_helper.h"
#include "run_fixture.h"

namespace {

constexpr float PHYSICS_STEP = Time::DEFAULT_FIXED_STEP;

class JumpControllerTest : public RunFixture {
 protected:
  static constexpr float SPEED = 8;
  static constexpr float HOVER = 0.6f;

  JumpControllerTest() {
    data.jumpStrength = 10;
    first = MakeGround({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, PelkaLayers::SEGMENT, "first");

    scene->BeginBuild();
    GameObject& rider = Make("pelka");
    rider.SetLayer(PelkaLayers::PELKA);
    body = rider.AddComponent<Rigidbody>();
    body->SetFreezeRotation(true);
    // With a radius of 0.5 and a hover of 0.6 the collider rides 0.1 clear of level ground.
    rider.AddComponent<CircleCollider>(0.5f);
    follower = rider.AddComponent<SplineFollower>();
    follower->SetSpline(first);
    follower->followSpeed = SPEED;
    follower->motionOffset = {0, HOVER};
    jump = rider.AddComponent<JumpController>();
    jump->pelkaData = &data;
    jump->onJump.Add([this] { ++jumps; });
    jump->onLand.Add([this] {
      ++landings;
      // Read inside the callback, because the follower moves on once it follows again. A value
      // beyond the take-off percent also shows that the follower is placed on its path before
      // onLand is raised.
      landedAt = follower->GetPercent();
    });
    scene->EndBuild();
    // A fifth of the 20-unit path, so she starts at about x = 4 with ground ahead to land on.
    follower->SetPercent(0.2);
    Steps(1, PHYSICS_STEP);
  }

  // Terrain: a path and a collider along its points, on one object.
  SplineComputer* MakeGround(const std::vector<Vec3>& positions, int layer, const char* name) {
    SplineComputer* path = MakePath(positions, name);
    // The layer decides whether touching this ground counts as a landing, which is why tests pass
    // it in or change it later.
    path->gameObject().SetLayer(layer);
    std::vector<Vec2> chain;
    for (Vec3 p : positions) chain.push_back(p.xy());
    path->gameObject().AddComponent<MeshCollider>(chain);
    return path;
  }

  // Steps until she lands (or the time runs out); true when she landed.
  bool FlyUntilLanded(float seconds = 3) {
    // The landing count is not reset here, so a call made after an earlier landing returns true at
    // once.
    for (float t = 0; t < seconds && landings == 0; t += PHYSICS_STEP) Steps(1, PHYSICS_STEP);
    return landings > 0;
  }

  PelkaData data;
  SplineComputer* first = nullptr;
  Rigidbody* body = nullptr;
  SplineFollower* follower = nullptr;
  JumpController* jump = nullptr;
  int jumps = 0;
  int landings = 0;
  double landedAt = -1;
};

TEST_F(JumpControllerTest, FindsItsCompanionsOnTheRider) {
  EXPECT_EQ(jump->cachedRigidbody, body);
  EXPECT_EQ(jump->cachedFollower, follower);
  EXPECT_EQ(jump->cachedTransform, &body->transform());
}

TEST_F(JumpControllerTest, PushesScaleWithTheModifier) {
  struct Case {
    float modifier;
    Vec2 push;
  };
  // On level ground the push is the follow speed to the right and the jump strength upwards, both
  // times the modifier: 0.5 gives 8 * 0.5 = 4 and 10 * 0.5 = 5.
  const Case cases[] = {{1, {SPEED, 10}}, {0.5f, {SPEED / 2, 5}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.modifier);
    // A jump is refused while airborne and adds to the present velocity, so both are reset to keep
    // the cases independent.
    jump->isAirborne = false;
    body->SetVelocity({0, 0});
    jump->Jump(c.modifier);
    EXPECT_NEAR(body->velocity().x, c.push.x, 1e-4f);
    EXPECT_NEAR(body->velocity().y, c.push.y, 1e-4f);
    EXPECT_FALSE(follower->follow);
    EXPECT_TRUE(jump->isAirborne);
  }
  EXPECT_EQ(jumps, 2);
}

TEST_F(JumpControllerTest, PushesFollowTheRidersOwnAxes) {
  follower->follow = false;
  body->transform().SetEulerAngles({0, 0, 30});
  body->SetVelocity({1, 0});
  jump->Jump();
  float c = std::cos(30 * DEG2RAD), s = std::sin(30 * DEG2RAD);
  // Up (-sin, cos) x 10 plus right (cos, sin) x 8, added to the present velocity.
  EXPECT_NEAR(body->velocity().x, 1 - 10 * s + SPEED * c, 1e-3f);
  // In numbers, x above is 1 - 5 + 6.93 = 2.93 and y is 8.66 + 4 = 12.66.
  EXPECT_NEAR(body->velocity().y, 10 * c + SPEED * s, 1e-3f);
}

TEST_F(JumpControllerTest, SecondJumpInTheAirIsRefused) {
  LogCapture log;
  jump->Jump();
  Vec2 afterFirst = body->velocity();
  jump->Jump();
  EXPECT_EQ(jumps, 1);
  EXPECT_EQ(log.Count("already jumped"), 1u);
  EXPECT_EQ(body->velocity(), afterFirst);
}

TEST_F(JumpControllerTest, GlobalJumpMessageJumps) {
  engine.messageBus().Publish(PelkaConstants::GLOBAL_JUMP, nullptr, MessageData{});
  // Checked without a step in between: the message has to reach the jump during Publish.
  EXPECT_EQ(jumps, 1);
  EXPECT_TRUE(jump->isAirborne);
}

TEST_F(JumpControllerTest, LandsBackOnHerPathNearTheContact) {
  jump->Jump();
  ASSERT_TRUE(FlyUntilLanded());
  EXPECT_FALSE(jump->isAirborne);
  EXPECT_TRUE(follower->follow);
  EXPECT_EQ(follower->spline(), first);
  EXPECT_GT(landedAt, 0.3);
  EXPECT_NEAR(first->EvaluatePosition(landedAt).x, body->transform().position().x, 1.0f);
  EXPECT_EQ(body->velocity(), (Vec2{0, 0}));
}

TEST_F(JumpControllerTest, LandingOnAnotherSegmentSwitchesToItsPath) {
  SplineComputer* second = MakeGround({{20, 0, 0}, {30, 0, 0}, {40, 0, 0}}, PelkaLayers::SEGMENT, "second");
  // About x = 18 on the first path, close enough to its end at x = 20 for the flight to come down
  // on the second.
  follower->SetPercent(0.9);
  Steps(1, PHYSICS_STEP);
  jump->Jump();
  ASSERT_TRUE(FlyUntilLanded());
  EXPECT_EQ(follower->spline(), second);
  double expected = second->Project(body->transform().position()).percent;
  EXPECT_GT(landedAt, 0.05);
  // The second path is 20 units long, so a tolerance of 0.05 allows one unit between the contact
  // and the chosen place.
  EXPECT_NEAR(landedAt, expected, 0.05);
}

TEST_F(JumpControllerTest, GroundOnOtherLayersIsNoLanding) {
  follower->SetEnabled(false);
  first->gameObject().SetLayer(PhysicsLayers::DEFAULT);
  jump->Jump();
  EXPECT_FALSE(FlyUntilLanded());
  EXPECT_TRUE(jump->isAirborne);
  EXPECT_FALSE(follower->follow);
}

TEST_F(JumpControllerTest, ContactsWhileGroundedChangeNothing) {
  // Starting from false makes a wrong reaction visible, since a landing would switch following
  // back on.
  follower->follow = false;
  body->transform().SetPosition({15, 3, 0});
  Steps(40, PHYSICS_STEP);  // falls onto the ground without having jumped
  EXPECT_EQ(landings, 0);
  EXPECT_FALSE(follower->follow);
}

TEST_F(JumpControllerTest, TurnsAFifthOfTheWayTowardsTheGroundPerFiftiethFrame) {
  follower->follow = false;
  body->transform().SetEulerAngles({0, 0, 0});
  Steps(1, 0.04f);
  float a = 30 * DEG2RAD;
  // This is the normal of ground rising at 30 degrees. One call closes a fifth of the gap from 0,
  // so 30 * 0.2 = 6 degrees.
  jump->RotateToContour({-std::sin(a), std::cos(a), 0});
  EXPECT_NEAR(body->transform().eulerAngles().z, 6, 0.05f);
}

TEST_F(JumpControllerTest, AirborneTaskTurnsHerToTheGroundBelow) {
  SplineComputer* slope =
      MakeGround({{50, -20, 0}, {60, -20 + 10 * std::tan(20 * DEG2RAD), 0}}, PelkaLayers::SEGMENT, "slope");
  follower->follow = false;
  // Kinematic keeps her hanging at height 5 above the slope, so her angle changes through the task
  // alone. The slope rises 10 * tan(20) over 10 units, hence the 20 degrees expected below.
  body->SetKinematic(true);
  body->transform().SetPosition({55, 5, 0});
  body->transform().SetEulerAngles({0, 0, 0});
  auto* helper = body->gameObject().AddComponent<SplineHelper>();
  BehaviourGraphHost* host = nullptr;
  auto* task = MakeTask<FollowContourAirborne>(host);
  task->splineHelper = helper;
  task->jumpController = jump;
  host->Restart();
  Steps(120);
  EXPECT_EQ(helper->currentComputer, slope);
  EXPECT_NEAR(body->transform().eulerAngles().z, 20, 0.5f);
  EXPECT_TRUE(host->isRunning()) << "it never ends by itself";
}

TEST_F(JumpControllerTest, ReturnToGroundEndsAJumpWithoutALandingAtHerPlace) {
  int returned = 0;
  jump->onReturnedToGround.Add([&returned] { ++returned; });
  jump->Jump();
  // Stopped in the air (a crash) and come down ahead of where she left the path.
  Steps(20, PHYSICS_STEP);
  body->transform().SetPosition({9, 0.1f, 0});
  jump->ReturnToGround();
  EXPECT_FALSE(jump->isAirborne);
  EXPECT_EQ(landings, 0);
  EXPECT_EQ(returned, 1);
  // x = 9 lies at about 0.45 of the 20-unit path, well past the 0.2 where she took off.
  EXPECT_NEAR(first->EvaluatePosition(follower->GetPercent()).x, 9, 0.05f);
  // On the ground again the next jump is taken.
  follower->follow = true;
  jump->Jump();
  EXPECT_EQ(jumps, 2);
  // The first call ends the second jump; the next one finds her grounded and raises nothing, so
  // the count stops at 2.
  jump->ReturnToGround();
  jump->ReturnToGround();
  EXPECT_EQ(returned, 2) << "only a jump that was going on is ended";
}

}  // namespace
