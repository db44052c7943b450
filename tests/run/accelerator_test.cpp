/*
 * Checks the two ways a rider's speed changes: timed ramps, which run by themselves frame by
 * frame, and nudges, which the caller repeats after each frame. The fixture puts an Accelerator
 * beside a SplineFollower, and results are read from the follower's followSpeed. Ramps may go past
 * the nudge limits, while nudges are held inside them.
 */
#include "run/accelerator.h"

#include <gtest/gtest.h>

#include "platform/spline/spline_follower.h"
#include "run/pelka_data.h"
#include "run_fixture.h"

namespace {

class AcceleratorTest : public RunFixture {
 protected:
  static constexpr float TENTH = 0.1f;

  AcceleratorTest() {
    data.defaultSpeed = 10;
    scene->BeginBuild();
    GameObject& o = Make("pelka");
    follower = o.AddComponent<SplineFollower>();
    accelerator = o.AddComponent<Accelerator>();
    accelerator->pelkaData = &data;
    scene->EndBuild();
  }

  float Speed() const { return follower->followSpeed; }

  PelkaData data;
  SplineFollower* follower = nullptr;
  Accelerator* accelerator = nullptr;
};

// The fixture never assigns splineFollower, so the accelerator has to find it by itself.
TEST_F(AcceleratorTest, FindsTheFollowerOnItsObject) { EXPECT_EQ(accelerator->splineFollower, follower); }

TEST_F(AcceleratorTest, RampReachesItsTargetOnTimeThenIdles) {
  follower->followSpeed = 6;
  accelerator->ChangeSpeed(12, 1);
  Steps(5, TENTH);
  // Half of the one-second ramp has passed: 6 + (12 - 6) * 0.5 = 9.
  EXPECT_NEAR(Speed(), 9, 1e-4f);
  EXPECT_TRUE(accelerator->isChangingSpeed);
  // Five steps would do on paper; the sixth keeps rounding in the summed 0.1 steps from leaving
  // the ramp just short of its end.
  Steps(6, TENTH);
  EXPECT_FLOAT_EQ(Speed(), 12);
  EXPECT_FALSE(accelerator->isChangingSpeed);
  Steps(5, TENTH);
  EXPECT_FLOAT_EQ(Speed(), 12);
}

TEST_F(AcceleratorTest, DefaultSpeedReplacesARunningBoostFromWhereItIs) {
  follower->followSpeed = 10;
  accelerator->ChangeSpeed(20, 2);
  Steps(5, TENTH);
  // A quarter of the two seconds has passed: 10 + 10 * 0.25 = 12.5. The new ramp starts from here,
  // so halfway down to 10 it stands at 11.25.
  ASSERT_NEAR(Speed(), 12.5f, 1e-4f);
  accelerator->DoDefaultSpeed();
  EXPECT_NEAR(accelerator->currentSpeed, 12.5f, 1e-4f);
  EXPECT_FLOAT_EQ(accelerator->targetSpeed, 10);
  EXPECT_FLOAT_EQ(accelerator->accelerationTime, 1);
  Steps(5, TENTH);
  EXPECT_NEAR(Speed(), 11.25f, 1e-4f);
  Steps(6, TENTH);
  EXPECT_FLOAT_EQ(Speed(), 10);
}

TEST_F(AcceleratorTest, DisablingFreezesARampUntilEnabledAgain) {
  follower->followSpeed = 6;
  accelerator->ChangeSpeed(12, 1);
  Steps(5, TENTH);
  accelerator->SetEnabled(false);
  // Two seconds pass, far more than the half second left, so a ramp that still counted time would
  // have finished.
  Steps(20, TENTH);
  EXPECT_NEAR(Speed(), 9, 1e-4f);
  accelerator->SetEnabled(true);
  Steps(6, TENTH);
  EXPECT_FLOAT_EQ(Speed(), 12);
}

TEST_F(AcceleratorTest, RampOfNoLengthSetsTheSpeedAtOnce) {
  follower->followSpeed = 6;
  accelerator->ChangeSpeed(12, 0);
  EXPECT_FLOAT_EQ(Speed(), 12);
  EXPECT_FALSE(accelerator->isChangingSpeed);
}

TEST_F(AcceleratorTest, RampsAreNotHeldToTheNudgeBand) {
  follower->followSpeed = 10;
  accelerator->ChangeSpeed(25, 0.5f);
  Steps(8, TENTH);
  EXPECT_FLOAT_EQ(Speed(), 25);
}

TEST_F(AcceleratorTest, NudgesStayWithinTheBand) {
  struct Case {
    const char* name;
    float start;
    float push;
    float end;
  };
  const Case cases[] = {{"up from 14.9", 14.9f, 1000, 15}, {"down from 8.1", 8.1f, -1000, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    follower->followSpeed = c.start;
    // The rate carries over from one nudge to the next, so it is cleared to start each case from
    // rest.
    accelerator->velocity = 0;
    for (int i = 0; i < 30; ++i) {
      Steps(1);
      accelerator->ManualAccelerate(c.push, 0.5f);
      ASSERT_GE(Speed(), Accelerator::MIN_NUDGE_SPEED);
      ASSERT_LE(Speed(), Accelerator::MAX_NUDGE_SPEED);
    }
    EXPECT_FLOAT_EQ(Speed(), c.end);
  }
}

TEST_F(AcceleratorTest, NudgeIsOneSmoothDampStepTowardsTheGoal) {
  follower->followSpeed = 10;
  Steps(1);
  accelerator->ManualAccelerate(2, 0.5f);
  // omega 4, dt 1/60 from rest: a small step towards 12, with the rate built up for the next one.
  EXPECT_NEAR(Speed(), 10.00412f, 1e-4f);
  // With a smooth time of 0.5, omega is 2 / 0.5 = 4 and the decay factor about 0.93557. The speed
  // is 12 - 2.13333 * 0.93557 = 10.00412 and the rate 0.53333 * 0.93557 = 0.49897.
  EXPECT_NEAR(accelerator->velocity, 0.49897f, 1e-4f);
}

TEST_F(AcceleratorTest, PausedNudgeChangesNothing) {
  follower->followSpeed = 10;
  // A time scale of 0 gives a frame of no length, so a nudge must leave the speed as it is.
  engine.time().SetTimeScale(0);
  Steps(1);
  accelerator->ManualAccelerate(3, 0.5f);
  EXPECT_FLOAT_EQ(Speed(), 10);
}

}  // namespace
