/*
 * Checks that calls on the bridge component arrive as parameters of the animator beside it. The
 * tests read back floats, bools and trigger counts through the hash of each parameter name, so a
 * name changed on one side alone makes them fail.
 */
#include "run/pelka_animator_controller.h"

#include <gtest/gtest.h>

#include "platform/view/animator.h"
#include "run_fixture.h"

namespace {

class PelkaAnimatorControllerTest : public RunFixture {
 protected:
  PelkaAnimatorControllerTest() {
    scene->BeginBuild();
    GameObject& o = Make("pelka");
    animator = o.AddComponent<Animator>();
    bridge = o.AddComponent<PelkaAnimatorController>();
    scene->EndBuild();
  }

  int Fired(const char* name) const { return animator->TriggerCount(Animator::StringToHash(name)); }
  // The sum over the four directions reveals a trigger fired by mistake, which a look at the
  // expected one would miss.
  int TrickTriggers() const {
    return Fired("doTrickUp") + Fired("doTrickDown") + Fired("doTrickLeft") + Fired("doTrickRight");
  }

  Animator* animator = nullptr;
  PelkaAnimatorController* bridge = nullptr;
};

TEST_F(PelkaAnimatorControllerTest, EachTrickDirectionFiresItsTrigger) {
  struct Case {
    SwipeDirection swipe;
    const char* trigger;
  };
  const Case cases[] = {{SwipeDirection::Up, "doTrickUp"},
                        {SwipeDirection::Down, "doTrickDown"},
                        {SwipeDirection::Left, "doTrickLeft"},
                        {SwipeDirection::Right, "doTrickRight"}};
  int total = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trigger);
    bridge->DoTrick(c.swipe, 1.5f);
    ++total;
    EXPECT_EQ(Fired(c.trigger), 1);
    // Counts add up across the cases, so after the third trick the sum must be 3; a call that
    // fired two triggers would break this.
    EXPECT_EQ(TrickTriggers(), total);
  }
}

TEST_F(PelkaAnimatorControllerTest, TrickNoneSetsSpeedOnly) {
  // None has no trigger of its own, yet the speed is still written.
  bridge->DoTrick(SwipeDirection::None, 2.25f);
  EXPECT_FLOAT_EQ(animator->GetFloat(Animator::StringToHash("trickSpeed")), 2.25f);
  EXPECT_EQ(TrickTriggers(), 0);
}

TEST_F(PelkaAnimatorControllerTest, StateCallsUseTheControllerParameterNames) {
  bridge->ToggleBoosting(true);
  bridge->ToggleAirborne(true);
  bridge->Normal();
  bridge->Land();
  bridge->Crash();
  EXPECT_TRUE(animator->GetBool(Animator::StringToHash("isBoosting")));
  EXPECT_TRUE(animator->GetBool(Animator::StringToHash("isAirborne")));
  EXPECT_EQ(Fired("isReset"), 1);
  EXPECT_EQ(Fired("onLand"), 1);
  EXPECT_EQ(Fired("onCrash"), 1);
}

}  // namespace
