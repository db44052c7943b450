/*
 * Runs a hover from start to landing on a rider with a spline follower, reading the height from
 * the follower's vertical motion offset. The fixture builds the components inside one scene build
 * and initialises the floater afterwards; each test then calls Hover and advances time.
 */
#include "powerups/floater.h"

#include <gtest/gtest.h>

#include "common/pelka_constants.h"
#include "platform/spline/spline_follower.h"
#include "tests/track/track_fixture.h"

namespace {

class FloaterTest : public TrackFixture {
 protected:
  FloaterTest() {
    scene->BeginBuild();
    GameObject& rider = Make("rider");
    follower = rider.AddComponent<SplineFollower>();
    follower->follow = false;
    follower->motionOffset = {0.3f, 0};
    floater = rider.AddComponent<Floater>();
    floater->hoverValue = 2;
    floater->transitionSpeed = 0.5f;
    floater->duration = 3;
    scene->EndBuild();
    floater->Initialize();
  }

  float Height() const { return follower->motionOffset.y; }

  SplineFollower* follower = nullptr;
  Floater* floater = nullptr;
};

TEST_F(FloaterTest, RisesAndSinksOverTheTransitionTime) {
  auto& off = Record(PelkaConstants::POWERUP_DEACTIVATED);
  int starts = 0, ends = 0;
  floater->onFloatStart.Add([&] { ++starts; });
  floater->onFloatEnd.Add([&] { ++ends; });
  floater->Hover();
  // With a 0.5 s transition to a height of 2, the rider is at about 1 after 0.25 s and at exactly
  // 2 after 0.51 s.
  RunFor(0.25);
  EXPECT_NEAR(Height(), 1, 0.05);
  RunFor(0.26);
  EXPECT_FLOAT_EQ(Height(), 2);
  EXPECT_FLOAT_EQ(follower->motionOffset.x, 0.3f);
  EXPECT_FALSE(floater->isLerping);
  RunFor(2.5);  // 3.01 s: the float has ended and she is sinking
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(off.size(), 1u);
  EXPECT_LT(Height(), 2);
  // Sinking began at 3 s and takes 0.5 s, so at 3.51 s the height is back to 0.
  RunFor(0.5);
  EXPECT_FLOAT_EQ(Height(), 0);
  EXPECT_EQ(starts, 1);
  EXPECT_FALSE(floater->floatToggle);
}

TEST_F(FloaterTest, NoRiseWithoutADuration) {
  floater->duration = 0;
  floater->Hover();
  RunFor(1);
  EXPECT_FLOAT_EQ(Height(), 0);
  EXPECT_FALSE(floater->floatToggle);
}

}  // namespace
