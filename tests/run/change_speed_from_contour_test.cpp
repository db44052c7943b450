/*
 * Checks the task that turns the slope under the rider into a push on her speed: downhill speeds
 * her up, uphill slows her down, and level ground or a boost leaves her alone. The expected speed
 * isn't written out as numbers; a second accelerator, the reference, is given the expected push by
 * hand and the two are compared. Both must therefore start each case with the same speed and rate.
 */
#include "run/change_speed_from_contour.h"

#include <gtest/gtest.h>

#include "platform/spline/spline_follower.h"
#include "run/accelerator.h"
#include "run_fixture.h"

namespace {

class ChangeSpeedFromContourTest : public RunFixture {
 protected:
  static constexpr float START_SPEED = 10;

  ChangeSpeedFromContourTest() {
    rider = MakeRider("pelka", riderFollower);
    reference = MakeRider("reference", referenceFollower);
    task = MakeTask<ChangeSpeedFromContour>(host);
    task->pelkaTransform = &rider->transform();
    task->accelerator = rider;
    // Thresholds of 20 with a value of 4 make the push 4 * angle / 20, so 10 degrees give 2. The
    // two rates differ so that a mix-up between downhill and uphill would show.
    task->accelerateThreshold = 20;
    task->maxAccelerationValue = 4;
    task->accelerationRate = 0.3f;
    task->deccelerateThreshold = 20;
    task->maxDeccelerationValue = 4;
    task->deccelerationRate = 0.7f;
  }

  // Hands back the accelerator and fills the follower passed by reference, so one call sets both
  // members of a pair.
  Accelerator* MakeRider(const char* name, SplineFollower*& follower) {
    scene->BeginBuild();
    GameObject& o = Make(name);
    follower = o.AddComponent<SplineFollower>();
    follower->followSpeed = START_SPEED;
    auto* a = o.AddComponent<Accelerator>();
    scene->EndBuild();
    return a;
  }

  // One frame of the running task, with the rider turned to `eulerZ`.
  void RunFrame(float eulerZ) {
    rider->transform().SetEulerAngles({0, 0, eulerZ});
    host->Restart();
    Steps(1);
  }

  Accelerator* rider = nullptr;
  Accelerator* reference = nullptr;
  SplineFollower* riderFollower = nullptr;
  SplineFollower* referenceFollower = nullptr;
  BehaviourGraphHost* host = nullptr;
  ChangeSpeedFromContour* task = nullptr;
};

TEST_F(ChangeSpeedFromContourTest, SignedAngleOfAnEulerAngle) {
  struct Case {
    float euler;
    float signedAngle;
  };
  // Angles above 180 have 360 taken off, so 350 becomes -10; 180 itself stays positive.
  const Case cases[] = {{0, 0}, {10, 10}, {180, 180}, {181, -179}, {350, -10}, {359.5f, -0.5f}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(ChangeSpeedFromContour::GetAbsoluteAngle(c.euler), c.signedAngle) << c.euler;
  }
}

TEST_F(ChangeSpeedFromContourTest, SlopePushGrowsWithTheAngle) {
  struct Case {
    const char* name;
    float eulerZ;
    float push;
    float rate;
  };
  // The push keeps growing past the threshold: 40 degrees downhill give 4 * 40 / 20 = 8, not 4.
  // Uphill has the opposite sign, so 30 degrees give -6.
  const Case cases[] = {
      {"downhill 10 degrees", -10, 2, 0.3f},
      {"downhill past the threshold", -40, 8, 0.3f},
      {"uphill 30 degrees", 30, -6, 0.7f},
      {"uphill 5 degrees", 5, -1, 0.7f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    riderFollower->followSpeed = referenceFollower->followSpeed = START_SPEED;
    rider->velocity = reference->velocity = 0;
    RunFrame(c.eulerZ);
    // Done after the frame has run, so that the reference is nudged with the same frame time as
    // the rider.
    reference->ManualAccelerate(c.push, c.rate);
    // Without this check, two riders that never moved would also agree.
    EXPECT_NE(riderFollower->followSpeed, START_SPEED);
    EXPECT_NEAR(riderFollower->followSpeed, referenceFollower->followSpeed, 1e-5f);
    EXPECT_NEAR(rider->velocity, reference->velocity, 1e-4f);
  }
}

TEST_F(ChangeSpeedFromContourTest, LevelGroundAndBoostsLeaveTheSpeedAlone) {
  RunFrame(0);
  EXPECT_FLOAT_EQ(riderFollower->followSpeed, START_SPEED);
  EXPECT_FLOAT_EQ(rider->velocity, 0);

  task->isBoosting = true;
  RunFrame(-30);
  RunFrame(-30);
  EXPECT_FLOAT_EQ(riderFollower->followSpeed, START_SPEED);
  EXPECT_FLOAT_EQ(rider->velocity, 0);
}

TEST_F(ChangeSpeedFromContourTest, KeepsRunningEveryFrame) {
  rider->transform().SetEulerAngles({0, 0, -20});
  // Started once and then just stepped, unlike RunFrame, so the rising speed shows that the task
  // goes on by itself.
  host->Restart();
  float last = START_SPEED;
  for (int i = 0; i < 10; ++i) {
    Steps(1);
    EXPECT_GT(riderFollower->followSpeed, last);
    last = riderFollower->followSpeed;
  }
  EXPECT_TRUE(host->isRunning());
}

}  // namespace
