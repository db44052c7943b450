// Goal types: each counts its own gameplay event on the tracker object, by its rule, until its target.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mission_fixture.h"
#include "missions/goal_types.h"
#include "missions/trick_goal.h"
#include "platform/core/log.h"

namespace {

class MissionGoalsTest : public MissionFixture {
 protected:
  // One mission of one goal, loaded and tracked.
  void Track(std::unique_ptr<MissionGoalData> goal, MissionType type = MissionType::Single, int stored = 0) {
    level.missionsThisLevel.clear();
    level.missionsThisLevel.push_back(Mission1("m", type, 10, std::move(goal)));
    // Table tests call this once per row with the same IDs, so the progress of the row before must
    // be wiped first. The order matters: clear, store the starting value, then load. A stored
    // value of 0 leaves the key unset.
    prefs().DeleteAll();
    if (stored) prefs().SetInt("g", stored);
    Load({&level});
    system->StartTrackingMissions();
  }
  // Looks the goal up afresh on each call, since a reload replaces the missions.
  MissionGoal& Holder() { return *MissionAt(0).goals[0]; }
  void Env(const char* name) {
    // All environment goals listen to this one message and tell their events apart by the name it
    // carries.
    engine.messageBus().Publish(PelkaConstants::ENVIRONMENT_TRIGGER, nullptr, MessageData(name));
  }

  Level level;
};

TEST_F(MissionGoalsTest, EveryGoalTypeCountsItsOwnSourceEvent) {
  using Raise = std::function<void(int)>;
  // Adapts an event without a value: the number is ignored, and each raise counts as one
  // occurrence.
  auto each = [](std::function<void()> f) -> Raise { return [f](int) { f(); }; };
  auto env = [this, &each](const char* name) { return each([this, name] { Env(name); }); };
  // These goals follow a world variable, which they look at during a frame. The counter is set to
  // v, not raised by it, and a frame has to run before the goal can notice.
  auto frameOf = [this](const char* variable) -> Raise {
    return [this, variable](int v) {
      SetVar(variable, v);
      engine.Step(FRAME);
    };
  };
  struct Case {
    std::function<std::unique_ptr<MissionGoalData>()> make;
    // Raised twice, with 1 and then 2: the second reaches the target of 2.
    Raise raise;
  };
  // The prototype is captured by value and cloned for each use, so fields set beforehand, such as
  // the trick type, carry over. Every goal gets the ID "g", under which its progress is read back
  // later.
  auto goal = [](auto prototype) {
    return [prototype]() {
      auto g = prototype.Clone();
      g->ID = "g";
      g->targetValue = 2;
      return g;
    };
  };
  TrickGoal waveGoal;
  waveGoal.typeToTrack = TrickType::Wave;
  // The values 1 and 2 fit every counting rule. Goals that count occurrences reach 1 + 1 = 2, and
  // goals that take a value see 2 as the latest or 3 as the sum. After the first raise each one
  // stands at 1, below the target.
  const std::vector<Case> cases = {
      {goal(JumpGoal{}), each([this] { jump->onLand.Invoke(); })},
      {goal(waveGoal), each([this] { wave->onTrickFinished.Invoke(trick); })},
      {goal(TravelGoal{}), [this](int v) { distance->onDistanceUpdate.Invoke(v); }},
      {goal(CoinGoal{}), frameOf("CoinsCollected")},
      {goal(HighFiveGoal{}), frameOf("HighFive")},
      {goal(ScoreGoal{}), [this](int v) { combo->onScoreAdded.Invoke(v); }},
      {goal(ComboGoal{}), [this](int v) { combo->onScoreAdded.Invoke(v); }},
      {goal(ComboCountGoal{}), [this](int v) { combo->onComboFinish.Invoke(v); }},
      {goal(MagnetGoal{}), each([this] { magnet->OnMagnetStart.Invoke(); })},
      {goal(FloaterGoal{}), each([this] { floater->onFloatStart.Invoke(); })},
      {goal(SpeedGoal{}), each([this] { booster->onSpeedBoostStart.Invoke(); })},
      {goal(ForestPassGoal{}), env("ForestPass")},
      {goal(VillagePassGoal{}), env("VillagePass")},
      {goal(GapJumpGoal{}), env("GapJump")},
      {goal(PlatformRideGoal{}), env("OnPlatformRide")},
      {goal(SunriseGoal{}), env("Sunrise")},
      {goal(SunsetGoal{}), env("Sunset")},
      {goal(OnRockJump{}), env("RockJump")},
  };
  ASSERT_EQ(cases.size(), 18u);
  for (const Case& c : cases) {
    auto prototype = c.make();
    // The type name has to be read before the goal is moved into Track, after which the pointer is
    // empty.
    SCOPED_TRACE(prototype->TypeName());
    Track(std::move(prototype));
    c.raise(1);
    EXPECT_TRUE(notifications.empty());
    c.raise(2);
    EXPECT_EQ(notifications, std::vector<std::string>{"Do m"});
    EXPECT_EQ(LiveTrackers(), 0u);
    // Progress is written to the preferences at the end of the round; -1 is then stored for the
    // goal and also for its mission.
    system->OnRoundEnd();
    EXPECT_EQ(Stored("g"), -1);
    EXPECT_EQ(Stored("m"), -1);
  }
}

TEST_F(MissionGoalsTest, StoredProgressNeedsOnlyTheRemainingLandings) {
  LogCapture log;
  // Seven of ten landings are already stored, so three are left: after two the tracker is still
  // alive, and the third finishes the goal.
  Track(Goal<JumpGoal>("g", 10), MissionType::Accumulated, 7);
  EXPECT_TRUE(log.Contains("Initializing: JumpGoal"));
  EXPECT_FALSE(log.Contains("Current Progress")) << "the jump goal logs no progress";
  Landings(2);
  EXPECT_EQ(LiveTrackers(), 1u);
  Landings(1);
  EXPECT_EQ(notifications.size(), 1u);
  EXPECT_TRUE(log.Contains("Goal Finished"));
  EXPECT_EQ(Holder().goalProgress, 10);
  EXPECT_EQ(LiveTrackers(), 0u);
  // The frame lets the removal take full effect. Before it the tracker is only marked as removed;
  // after it the rider no longer lists it.
  engine.Step(FRAME);
  std::vector<StatTracker*> left;
  rider->GetComponents(left);
  EXPECT_TRUE(left.empty()) << "the tracker removed itself";
  // Landings after the finish must not push the progress past its target of 10.
  Landings(5);
  EXPECT_EQ(Holder().goalProgress, 10);
  system->OnRoundEnd();
  EXPECT_EQ(Stored("g"), -1);
}

TEST_F(MissionGoalsTest, CoinGoalIsReachedInTheFrameTheCoinsReachTheTarget) {
  Track(Goal<CoinGoal>("g", 100));
  EXPECT_TRUE(scores->trackCoin);
  SetVar("CoinsCollected", 99);
  engine.Step(FRAME);
  EXPECT_TRUE(notifications.empty());
  // The counter jumps from 99 to 104 and skips 100 itself, so the goal must test for at least the
  // target and not for an exact match.
  SetVar("CoinsCollected", 104);
  engine.Step(FRAME);
  EXPECT_EQ(notifications.size(), 1u);
  EXPECT_FALSE(scores->trackCoin) << "reporting stops with the goal";
}

TEST_F(MissionGoalsTest, ComboCountGoalCountsOnlyTheLatestCombo) {
  struct Case {
    const char* name;
    std::vector<int> combos;
    int stored;
  };
  // The target is 5. Three then four stores 4 and not the sum of 7, which would have finished the
  // goal; four then three stores 3, so the best combo is not kept either. A combo of six passes
  // the target and stores -1.
  const Case cases[] = {
      {"a combo of six", {6}, -1},
      {"three then four", {3, 4}, 4},
      {"four then three", {4, 3}, 3},
      {"no combo keeps the start", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Track reloads the scene for each row, so the combo tracker used below is a new one without
    // earlier listeners.
    Track(Goal<ComboCountGoal>("g", 5));
    for (int n : c.combos) combo->onComboFinish.Invoke(n);
    system->OnRoundEnd();
    EXPECT_EQ(Stored("g"), c.stored);
  }
}

TEST_F(MissionGoalsTest, TrickGoalWithoutAControllerOfItsKindIsNotTracked) {
  LogCapture log;
  TrickGoal selfie;
  // The rider has a controller for Wave only, so the goal finds nothing to listen to and its
  // mission stays open.
  selfie.typeToTrack = TrickType::Selfie;
  auto goal = selfie.Clone();
  goal->ID = "g";
  goal->targetValue = 1;
  Track(std::move(goal));
  EXPECT_TRUE(log.Contains("Controller not found, check your trick datas"));
  wave->onTrickFinished.Invoke(trick);
  EXPECT_TRUE(notifications.empty());
  system->OnRoundEnd();
  // The goal is still saved at the end of the round, with 0 progress, which differs from the -99
  // read for a missing key.
  EXPECT_EQ(Stored("g"), 0);
}

TEST_F(MissionGoalsTest, GoalsOfOneMissionAreIndependentAndNotifyTogether) {
  level.missionsThisLevel.clear();
  level.missionsThisLevel.push_back(
      Mission1("m", MissionType::Single, 10, Goal<JumpGoal>("jumps", 2), Goal<ScoreGoal>("score", 500)));
  Load({&level});
  system->StartTrackingMissions();
  EXPECT_EQ(LiveTrackers(), 2u);
  Landings(2);
  EXPECT_TRUE(notifications.empty());
  combo->onScoreAdded.Invoke(300);
  // The jump goal is done at 2 of 2 and is stored as -1, while the score goal keeps its partial
  // 300 of 500. No entry is written for the mission itself.
  system->OnRoundEnd();
  EXPECT_EQ(Stored("jumps"), -1);
  EXPECT_EQ(Stored("score"), 300);
  EXPECT_FALSE(prefs().HasKey("m")) << "a mission is complete only when all its goals are";
}

TEST_F(MissionGoalsTest, GoalReachedInAnEarlierRunCompletesTheMissionWithTheLastOne) {
  level.missionsThisLevel.clear();
  level.missionsThisLevel.push_back(
      Mission1("m", MissionType::Accumulated, 10, Goal<JumpGoal>("jumps", 2), Goal<SpeedGoal>("boosts", 1)));
  // The value -1 marks the goal as finished in an earlier run. It must be stored before Load for
  // the goal to start out complete.
  prefs().SetInt("jumps", -1);
  Load({&level});
  system->StartTrackingMissions();
  EXPECT_EQ(LiveTrackers(), 1u) << "a goal complete at load gets no tracker";
  booster->onSpeedBoostStart.Invoke();
  EXPECT_EQ(notifications.size(), 1u);
  system->OnRoundEnd();
  EXPECT_EQ(Stored("jumps"), -1);
  EXPECT_EQ(Stored("m"), -1);
  // The mission's reward of 10 coins has been paid once the round has ended, although only one of
  // its goals was reached in this run.
  EXPECT_EQ(Var("Coins"), 10);
}

}  // namespace
