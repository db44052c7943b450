/*
 * Checks how tricks gather into a combo and how the combo becomes score. Tricks enter through
 * AddCombo, directly or by way of an environment trick, and each one shown sends a display
 * message; ApplyScore then adds points times number of tricks to the run score, and
 * FlushComboQueue follows it. The fixture records score events, finish events and display messages
 * in vectors, so the tests can check both values and number of calls.
 */
#include "run/combo_tracker.h"

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/pelka_constants.h"
#include "platform/core/message_bus.h"
#include "platform/storage/world_variable.h"
#include "platform/storage/world_variable_store.h"
#include "run/environment_trick.h"
#include "run/trick_controller.h"
#include "run/trick_handler.h"
#include "run_fixture.h"

namespace {

// The tracker keeps pointers to the tricks it is given, so a TrickData made here must live in a
// variable that outlasts the combo. The fixed time of 0.5 seconds sets how long a test has to step
// before a swipe trick is over.
TrickData Trick(const char* name, int score, float boost = 0, SwipeDirection swipe = SwipeDirection::Left) {
  TrickData t;
  t.trickName = name;
  t.score = score;
  t.boostDuration = boost;
  t.time = 0.5f;
  t.inputMapping = swipe;
  return t;
}

class ComboTrackerTest : public RunFixture {
 protected:
  ComboTrackerTest() {
    // Added before the rider is built, so the score variable exists by the time the tracker does.
    score = engine.worldVariables().Add({.name = PelkaConstants::WORLD_SCORE});
    scene->BeginBuild();
    GameObject& rider = Make("rider");
    tracker = rider.AddComponent<ComboTracker>();
    scene->EndBuild();
    tracker->onScoreAdded.Add([this](int s) { scoresAdded.push_back(s); });
    tracker->onComboFinish.Add([this](int n) { combosFinished.push_back(n); });
    // Each message is flattened into one string, such as "Wave|350 x 2", so that a whole sequence
    // can be compared at once.
    engine.messageBus().Listen(PelkaConstants::DISPLAY_TRICK, this, [this](const Message& m) {
      const TrickDisplayData* d = m.data.Get<TrickDisplayData>();
      displayed.push_back(d->trickName + "|" + d->currentTotalScore + " x " + d->currentComboCount);
      EXPECT_EQ(m.sender, tracker);
    });
  }

  WorldVariable* score = nullptr;
  ComboTracker* tracker = nullptr;
  std::vector<int> scoresAdded;
  std::vector<int> combosFinished;
  std::vector<std::string> displayed;
};

TEST_F(ComboTrackerTest, ScoresSumOfPointsTimesNumberOfTricks) {
  TrickData fifty = Trick("Fifty", 50), hundred = Trick("Hundred", 100), big = Trick("Big", 250);
  struct Case {
    const char* name;
    std::vector<const TrickData*> tricks;
    int gain;
  };
  // The sum of the points is multiplied by the number of tricks: (100 + 250) * 2 = 700, and a
  // trick done three times gives 300 * 3 = 900.
  const std::vector<Case> cases = {
      {"one trick", {&fifty}, 50},
      {"two tricks", {&hundred, &big}, 700},
      {"same trick thrice counts thrice", {&hundred, &hundred, &hundred}, 900},
      {"landing without tricks", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    score->SetDirect(1000);
    scoresAdded.clear();
    combosFinished.clear();
    for (const TrickData* t : c.tricks) tracker->AddCombo(*t);
    tracker->ApplyScore();
    tracker->FlushComboQueue();
    EXPECT_EQ(score->Value(), 1000 + c.gain);
    // The new run score, not the points added.
    EXPECT_EQ(scoresAdded, std::vector<int>{1000 + c.gain});
    // Landing without tricks still reports one finished combo, with a count of 0. The counts also
    // show that nothing is left over from the case before.
    EXPECT_EQ(combosFinished, std::vector<int>{static_cast<int>(c.tricks.size())});
  }
}

// Points from content can be huge: the score stops at the top of the int range instead of wrapping.
TEST_F(ComboTrackerTest, AHugeComboStopsTheScoreAtTheTopInsteadOfWrapping) {
  constexpr int MAX = std::numeric_limits<int>::max();
  TrickData huge = Trick("Huge", 1000000000);
  score->SetDirect(MAX - 100);
  // The points alone add up to 3,000,000,000, past the int range even before they are multiplied
  // by 3 and added to a score that is nearly full.
  for (int i = 0; i < 3; ++i) tracker->AddCombo(huge);
  tracker->ApplyScore();
  EXPECT_EQ(score->Value(), MAX);
  EXPECT_EQ(scoresAdded, std::vector<int>{MAX});
}

TEST_F(ComboTrackerTest, DisplayMessageCarriesNameRunningSumAndCount) {
  TrickData a = Trick("Selfie", 100), b = Trick("Wave", 250);
  tracker->AddCombo(a);
  tracker->AddCombo(b);
  // The sum shown is not yet multiplied: 100 + 250 = 350, with the count of 2 beside it.
  EXPECT_EQ(displayed, (std::vector<std::string>{"Selfie|100 x 1", "Wave|350 x 2"}));
}

TEST_F(ComboTrackerTest, EnvironmentTrickJoinsTheComboThroughGlobalTrick) {
  TrickData ramp = Trick("Ramp", 30);
  scene->BeginBuild();
  auto* env = Make("ramp").AddComponent<EnvironmentTrick>();
  env->trickData = &ramp;
  scene->EndBuild();
  // Nothing here links the ramp to the tracker; the trick has to reach it without a direct
  // reference.
  env->TriggerEnvironmentalTrick();
  ASSERT_EQ(tracker->combosTracked.size(), 1u);
  EXPECT_EQ(tracker->combosTracked[0], &ramp);
}

TEST_F(ComboTrackerTest, InactiveTrackerRecordsNothingAndShowsNothing) {
  TrickData swipe = Trick("Swipe", 100, 0, SwipeDirection::Up), ramp = Trick("Ramp", 30);
  scene->BeginBuild();
  GameObject& rider = tracker->gameObject();
  auto* controller = rider.AddComponent<TrickController>();
  controller->trickData = &swipe;
  auto* handler = rider.AddComponent<TrickHandler>();
  handler->trickControllers = {controller};
  auto* env = Make("ramp").AddComponent<EnvironmentTrick>();
  env->trickData = &ramp;
  scene->EndBuild();
  // With this hook a finished swipe would enter the combo, so the empty result below comes down to
  // the tracker's isActive flag.
  controller->onTrickFinished.Add(tracker, &ComboTracker::AddCombo);
  handler->trickEnabled = true;

  tracker->isActive = false;
  handler->OnDoTrick(SwipeDirection::Up);
  // One second of frames, enough for the half-second swipe to end.
  Steps(60);
  env->TriggerEnvironmentalTrick();

  EXPECT_TRUE(tracker->combosTracked.empty());
  EXPECT_TRUE(displayed.empty());
}

TEST_F(ComboTrackerTest, BoostDurationIsTheSumOfTheTricksBoostTimes) {
  TrickData a = Trick("A", 10, 1.5f), b = Trick("B", 10, 2.0f);
  EXPECT_FLOAT_EQ(tracker->GetBoostDuration(), 0.0f);
  tracker->AddCombo(a);
  tracker->AddCombo(b);
  // Boost times are just added, 1.5 + 2.0, and not multiplied by the number of tricks as points
  // are.
  EXPECT_FLOAT_EQ(tracker->GetBoostDuration(), 3.5f);
}

}  // namespace
