/*
 * Sets animator parameters by hand and checks which pose the tracker reads from them at chosen
 * times. Most tests pass the time in as a plain number, so seconds go by without stepping the
 * engine. The last test instead steps the engine, draws the scene and counts jacket-coloured
 * pixels.
 */
#include "frontend/rider_pose.h"

#include <gtest/gtest.h>

#include "frontend/palette.h"
#include "offscreen_fixture.h"
#include "platform/view/animator.h"

namespace {

using frontend::RiderAction;
using frontend::RiderPoseTracker;

class RiderPoseTest : public OffscreenFixture {
 protected:
  RiderPoseTest() {
    scene->BeginBuild();
    animator = MakeRider({0, 0, 0}).GetComponent<Animator>();
    scene->EndBuild();
  }
  static uint32_t Id(const char* n) { return Animator::StringToHash(n); }
  // One call stands for one whole frame, a read followed by the frame's end.
  frontend::RiderPose At(double t) {
    frontend::RiderPose p = tracker.Read(animator, t);
    tracker.EndFrame();
    return p;
  }

  Animator* animator = nullptr;
  RiderPoseTracker tracker;
};

TEST_F(RiderPoseTest, EachTrickHasItsPoseWhileAirborneThenFlies) {
  struct Case {
    const char* trigger;
    RiderAction action;
  };
  const Case cases[] = {{"doTrickUp", RiderAction::FlipUp},
                        {"doTrickDown", RiderAction::GrabDown},
                        {"doTrickLeft", RiderAction::SpinLeft},
                        {"doTrickRight", RiderAction::SpreadRight}};
  animator->SetBool(Id("isAirborne"), true);
  double t = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trigger);
    animator->SetTrigger(Id(c.trigger));
    EXPECT_EQ(At(t).action, c.action);
    frontend::RiderPose mid = At(t + RiderPoseTracker::TRICK_SECONDS / 2);
    EXPECT_EQ(mid.action, c.action);
    EXPECT_NEAR(mid.progress, 0.5f, 0.01f);
    EXPECT_EQ(At(t + RiderPoseTracker::TRICK_SECONDS + 0.01).action, RiderAction::Air);
    // All cases share one tracker, so each trick starts ten seconds after the last on the same
    // clock.
    t += 10;
  }
}

TEST_F(RiderPoseTest, FasterTricksEndSooner) {
  animator->SetBool(Id("isAirborne"), true);
  animator->SetFloat(Id("trickSpeed"), 2);
  animator->SetTrigger(Id("doTrickUp"));
  // Starts the trick at time 0; otherwise the read below would be the first to see the trigger.
  At(0);
  // Six tenths of the usual length is past the half that double speed needs, but short of the full
  // length.
  EXPECT_EQ(At(RiderPoseTracker::TRICK_SECONDS * 0.6).action, RiderAction::Air);
}

TEST_F(RiderPoseTest, CrashHoldsUntilResetAndLandingSquashesBriefly) {
  animator->SetTrigger(Id("onCrash"));
  At(0);
  EXPECT_EQ(At(30).action, RiderAction::Crash);
  EXPECT_FLOAT_EQ(At(31).progress, 1);
  animator->SetTrigger(Id("isReset"));
  EXPECT_EQ(At(32).action, RiderAction::Ride);
  animator->SetTrigger(Id("onLand"));
  EXPECT_EQ(At(40).action, RiderAction::Land);
  EXPECT_EQ(At(40 + RiderPoseTracker::LAND_SECONDS + 0.01).action, RiderAction::Ride);
  animator->SetBool(Id("isBoosting"), true);
  EXPECT_EQ(At(41).action, RiderAction::Boost);
}

TEST_F(RiderPoseTest, EveryPoseDrawsTheRider) {
  const char* triggers[] = {"doTrickUp", "doTrickDown", "doTrickLeft", "doTrickRight", "onCrash", "onLand"};
  scene->BeginBuild();
  MakeCamera({0, 1}, 3);
  scene->EndBuild();
  for (const char* t : triggers) {
    SCOPED_TRACE(t);
    // A prefix check: "doTrickUp" gives true, "onCrash" and "onLand" give false, so only tricks
    // are drawn airborne.
    animator->SetBool(Id("isAirborne"), std::string(t).rfind("doTrick", 0) == 0);
    animator->SetTrigger(Id(t));
    // The camera looks at its target only from the next frame on, so a step must come before
    // drawing.
    engine.Step(0.1f);
    Render();
    EXPECT_GT(CountNear(frontend::palette::RIDER_JACKET, 6.0f / 255), 100);
  }
}

}  // namespace
