/*
 * Checks what a landing does with the tricks collected in the air: the task turns them into score,
 * passes their summed boost time to the booster, tells listeners to hide the trick display and
 * empties the tracker. The booster then drives the accelerator, which ramps the follower's speed
 * up and, when the boost ends, back down. The fixture records the events and messages of this
 * chain, and the tests step through it in frames of 1/60 s.
 */
#include "run/post_jump_action.h"

#include <vector>

#include <gtest/gtest.h>

#include "common/pelka_constants.h"
#include "platform/core/message_bus.h"
#include "platform/spline/spline_follower.h"
#include "platform/storage/world_variable.h"
#include "platform/storage/world_variable_store.h"
#include "powerups/booster.h"
#include "run/accelerator.h"
#include "run/combo_tracker.h"
#include "run/pelka_data.h"
#include "run_fixture.h"

namespace {

class LandingTest : public RunFixture {
 protected:
  LandingTest() {
    score = engine.worldVariables().Add({.name = PelkaConstants::WORLD_SCORE});
    scene->BeginBuild();
    GameObject& rider = Make("rider");
    follower = rider.AddComponent<SplineFollower>();
    accelerator = rider.AddComponent<Accelerator>();
    accelerator->pelkaData = &data;
    booster = rider.AddComponent<Booster>();
    booster->maxSpeed = 20;
    booster->accelerationSpeed = 0.5f;
    tracker = rider.AddComponent<ComboTracker>();
    scene->EndBuild();
    task = MakeTask<PostJumpAction>(host);
    task->comboTracker = tracker;
    // This binding is the link from the task to the booster; the summed boost time travels through
    // it as the argument.
    task->onComboBoost.Add(booster, &Booster::SpeedBoost);
    follower->followSpeed = data.defaultSpeed;
    booster->onSpeedBoostStart.Add([this] { ++boostStarts; });
    booster->onSpeedBoostEnd.Add([this] { ++boostEnds; });
    tracker->onComboFinish.Add([this](int n) { comboSizes.push_back(n); });
    MessageBus& bus = engine.messageBus();
    bus.Listen(PelkaConstants::HIDE_TRICK, this, [this](const Message& m) { hideSenders.push_back(m.sender); });
    bus.Listen(PelkaConstants::POWERUP_DEACTIVATED, this, [this](const Message&) { ++deactivated; });
  }

  // Sets just the two fields the tests depend on, points and boost time; the rest keep their
  // defaults.
  TrickData Trick(int points, float boost) {
    TrickData t;
    t.score = points;
    t.boostDuration = boost;
    return t;
  }

  PelkaData data;
  WorldVariable* score = nullptr;
  SplineFollower* follower = nullptr;
  Accelerator* accelerator = nullptr;
  Booster* booster = nullptr;
  ComboTracker* tracker = nullptr;
  BehaviourGraphHost* host = nullptr;
  PostJumpAction* task = nullptr;
  int boostStarts = 0, boostEnds = 0, deactivated = 0;
  std::vector<int> comboSizes;
  std::vector<const void*> hideSenders;
};

TEST_F(LandingTest, ScoresBoostsForTheSumOfBoostTimesAndClears) {
  TrickData a = Trick(100, 1.5f), b = Trick(250, 2.0f);
  tracker->AddCombo(a);
  tracker->AddCombo(b);
  RunOnce(*host);

  // The points are multiplied by the number of tricks: (100 + 250) * 2 = 700.
  EXPECT_EQ(score->Value(), 700);
  EXPECT_TRUE(tracker->combosTracked.empty());
  EXPECT_EQ(hideSenders, std::vector<const void*>{task});
  EXPECT_EQ(boostStarts, 1);
  EXPECT_TRUE(booster->isBoosting);

  Steps(30);  // 0.5 s: the ramp has reached the boost speed
  EXPECT_NEAR(follower->followSpeed, 20.0f, 0.01f);
  // The boost lasts 1.5 + 2.0 = 3.5 s. 30 + 174 frames reach 3.4 s and 12 more reach 3.6 s, so the
  // two checks enclose the end.
  Steps(174);  // 3.4 s in
  EXPECT_TRUE(booster->isBoosting);
  Steps(12);  // 3.6 s in
  EXPECT_FALSE(booster->isBoosting);
  EXPECT_EQ(boostEnds, 1);
  EXPECT_EQ(deactivated, 1);
  Steps(70);  // back to the default speed over 1 s
  EXPECT_NEAR(follower->followSpeed, data.defaultSpeed, 0.01f);
}

TEST_F(LandingTest, LandingWithoutTricksStartsNoBoostButStillFinishesACombo) {
  RunOnce(*host);
  Steps(10);
  EXPECT_EQ(score->Value(), 0);
  // The combo still finishes, with size 0, so listeners must accept an empty combo.
  EXPECT_EQ(comboSizes, std::vector<int>{0});
  EXPECT_EQ(boostStarts, 0);
  EXPECT_FALSE(booster->isBoosting);
  EXPECT_EQ(hideSenders.size(), 1u);
}

TEST_F(LandingTest, BoostDuringBoostRestartsTheRampAndEndsOnce) {
  booster->SpeedBoost(2);
  Steps(60);                   // 1 s in, at boost speed
  follower->followSpeed = 17;  // say a slope took some speed away
  booster->SpeedBoost(2);
  EXPECT_EQ(boostStarts, 2);
  // The new ramp starts from the speed she has now, 17, with its clock at zero; starting from the
  // old values would make the speed jump.
  EXPECT_FLOAT_EQ(accelerator->currentSpeed, 17.0f);
  EXPECT_FLOAT_EQ(accelerator->currentLerpTime, 0.0f);

  Steps(66);  // 2.1 s after the first boost: the first end must not fire
  EXPECT_TRUE(booster->isBoosting);
  EXPECT_EQ(boostEnds, 0);
  // The second boost began at 1 s and ends at 3 s. 60 + 66 frames were 2.1 s, past the first end
  // at 2 s, and 60 more make 3.1 s.
  Steps(60);  // past the second boost's end
  EXPECT_FALSE(booster->isBoosting);
  EXPECT_EQ(boostEnds, 1);
  EXPECT_EQ(deactivated, 1);
}

TEST_F(LandingTest, ZeroOrNegativeBoostDoesNothing) {
  // Covers both sides of the limit: a duration has to be above zero for the booster to start.
  for (float duration : {0.0f, -1.0f}) {
    booster->SpeedBoost(duration);
    EXPECT_FALSE(booster->isBoosting);
  }
  EXPECT_EQ(boostStarts, 0);
}

}  // namespace
