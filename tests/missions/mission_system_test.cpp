// The mission ladder: loading, tracking, storing progress at the end of a run and advancing levels.
#include "missions/mission_system.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mission_fixture.h"
#include "missions/goal_types.h"
#include "missions/level_info.h"
#include "platform/core/log.h"
#include "platform/storage/store_package.h"

namespace {

class MissionSystemTest : public MissionFixture {
 protected:
  // Under the default target one landing completes all three missions of a level, and they pay 10,
  // 20 and 30 coins, 60 together.
  Level first = JumpLevel(1, "l1");
  Level second = JumpLevel(2, "l2");
  Level endless = JumpLevel(401, "e");
};

TEST_F(MissionSystemTest, FirstStartStoresIndexZeroAndLoadsTheFirstLevel) {
  LogCapture log;
  Load({&first, &second});
  EXPECT_TRUE(log.Contains("Fresh start, loading level prefs"));
  EXPECT_TRUE(prefs().HasKey(PelkaConstants::PREFS_LEVEL));
  EXPECT_EQ(Stored(PelkaConstants::PREFS_LEVEL), 0);
  EXPECT_EQ(LoadedIds(), (std::vector<std::string>{"l1a", "l1b", "l1c"}));

  // Cleared so that the second load is judged by its own lines. The index 0 stored by the first
  // load is what makes this one an ordinary start.
  log.Clear();
  Load({&first, &second});
  EXPECT_TRUE(log.Contains("Index: 0"));
  EXPECT_FALSE(log.Contains("Fresh start"));
}

TEST_F(MissionSystemTest, StoredIndexPicksTheLevelOrTheEndlessLevelPastTheLadder) {
  struct Case {
    int index;
    int levelNumber;
  };
  // The ladder holds two levels, so index 1 is its last. Index 2 is the first past the end and 7
  // lies well beyond; both give the endless level, and the index is kept as stored rather than
  // clamped.
  for (Case c : {Case{1, 2}, Case{2, 401}, Case{7, 401}}) {
    SCOPED_TRACE(c.index);
    prefs().SetInt(PelkaConstants::PREFS_LEVEL, c.index);
    Load({&first, &second}, &endless);
    EXPECT_EQ(system->currentLevelNumber(), c.levelNumber);
    EXPECT_EQ(system->currentIndex(), c.index);
    EXPECT_EQ(system->levelMissions.size(), 3u);
  }
}

TEST_F(MissionSystemTest, MissionStoredCompleteGrantsNothingAndIsNotTracked) {
  // A -1 under the mission's id marks it complete. Its goal is stored as 0 beside it, so a landing
  // counted by mistake would show as a changed value after the run.
  prefs().SetInt("l1a", -1);
  prefs().SetInt("l1a_g", 0);
  SetVar("Coins", 100);
  Load({&first});
  EXPECT_TRUE(MissionAt(0).isCompleted);
  EXPECT_EQ(Var("Coins"), 100);
  EXPECT_EQ(Var("GoalsCompleted"), 0);

  system->StartTrackingMissions();
  Landings(1);
  EXPECT_EQ(notifications.size(), 2u) << "only the two open missions were reached";
  system->OnRoundEnd();
  EXPECT_EQ(Stored("l1a_g"), 0) << "its goal was not counted";
  EXPECT_EQ(Var("Coins"), 100 + 20 + 30);
  EXPECT_EQ(Var("GoalsCompleted"), 2);
}

TEST_F(MissionSystemTest, AccumulatedProgressCarriesOverAndCompletesAtTheEndOfTheRun) {
  struct Case {
    const char* name;
    int landings;
    int storedGoal;
    bool notified;
  };
  // Each case starts from a stored 40 of 50. Six landings give 46, none leave 40, and twelve pass
  // the target, which stores the marker -1 and not the sum 52.
  const Case cases[] = {
      {"six landings", 6, 46, false},
      {"no landings keep the stored progress", 0, 40, false},
      {"reaching the target", 12, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Level level;
    level.missionsThisLevel.push_back(Mission1("acc", MissionType::Accumulated, 25, Goal<JumpGoal>("acc_g", 50)));
    // Wipes what the case before left, so the cases don't depend on their order: a completed one
    // leaves the "acc" key and a goal at -1.
    prefs().DeleteAll();
    prefs().SetInt("acc_g", 40);
    Load({&level});
    system->StartTrackingMissions();
    Landings(c.landings);
    // The notification comes as the target is reached; storing waits for the end of the run.
    EXPECT_EQ(notifications.size(), c.notified ? 1u : 0u);
    // The mission's own key is a completion marker. A mission that is still open stores progress
    // under its goals but must not have this key, which is why the last check ties it to the
    // notification.
    EXPECT_FALSE(prefs().HasKey("acc"));
    system->OnRoundEnd();
    EXPECT_EQ(Stored("acc_g"), c.storedGoal);
    EXPECT_EQ(prefs().HasKey("acc"), c.notified);
  }
}

TEST_F(MissionSystemTest, SingleMissionStartsFromZeroWhateverWasStored) {
  Level level;
  level.missionsThisLevel.push_back(Mission1("one", MissionType::Single, 5, Goal<JumpGoal>("one_g", 50)));
  prefs().SetInt("one_g", 12);
  Load({&level});
  // Loading drops the stored 12 of a Single mission, so three landings store 3 and not 15.
  EXPECT_EQ(MissionAt(0).goals[0]->goalProgress, 0);
  system->StartTrackingMissions();
  Landings(3);
  system->OnRoundEnd();
  EXPECT_EQ(Stored("one_g"), 3);
}

TEST_F(MissionSystemTest, CompletingEveryMissionAdvancesToTheNextLevelAtOnce) {
  Load({&first, &second});
  system->StartTrackingMissions();
  Landings(1);
  EXPECT_EQ(LoadedIds().front(), "l1a") << "the level changes only when the run ends";
  system->OnRoundEnd();
  EXPECT_EQ(Stored(PelkaConstants::PREFS_LEVEL), 1);
  EXPECT_EQ(LoadedIds(), (std::vector<std::string>{"l2a", "l2b", "l2c"}));
  EXPECT_EQ(system->completedInPlay(), (std::vector<std::string>{"l1a", "l1b", "l1c"}));
  EXPECT_EQ(Var("GoalsCompleted"), 3);
  EXPECT_EQ(Var("Coins"), 60);

  // A continue tracks the new level's missions; the old level's goals count nothing more.
  system->StartTrackingMissions();
  // Three trackers, not six: those of the finished level must be gone, or the next landing would
  // also reach goals that have been paid.
  EXPECT_EQ(LiveTrackers(), 3u);
  Landings(1);
  system->OnRoundEnd();
  // Both levels are done, so the index moves one past the ladder, and the second level's 60 coins
  // bring the total to 120.
  EXPECT_EQ(Stored(PelkaConstants::PREFS_LEVEL), 2);
  EXPECT_EQ(Var("Coins"), 120);
}

TEST_F(MissionSystemTest, PartlyCompleteLevelStaysAndLoadsWithItsMarkers) {
  // With targets of two, one landing leaves each goal at 1 of 2. No mission completes, so the
  // index stays at 0 and the progress is stored.
  Level level = JumpLevel(1, "p", 2);
  Load({&level});
  system->StartTrackingMissions();
  Landings(1);
  system->OnRoundEnd();
  EXPECT_EQ(Stored(PelkaConstants::PREFS_LEVEL), 0);
  EXPECT_EQ(Stored("pa_g"), 1);
}

TEST_F(MissionSystemTest, CompletedMissionPaysItsRewardOnce) {
  Level level;
  level.missionsThisLevel.push_back(Mission1("quick", MissionType::Single, 70, Goal<JumpGoal>("quick_g", 1)));
  level.missionsThisLevel.push_back(Mission1("slow", MissionType::Single, 5, Goal<JumpGoal>("slow_g", 9)));
  level.missionsThisLevel.push_back(Mission1("slower", MissionType::Single, 5, Goal<JumpGoal>("slower_g", 9)));
  Load({&level});
  system->StartTrackingMissions();
  // Two landings go past the target of one, and the mission must still count once.
  Landings(2);
  EXPECT_EQ(Var("Coins"), 0) << "paid when stored, at the end of the run";
  system->OnRoundEnd();
  EXPECT_EQ(Var("Coins"), 70);
  // A continue and a second crash, then a stray skip of the same mission.
  system->StartTrackingMissions();
  Landings(1);
  system->OnRoundEnd();
  // Forcing a mission that is already complete must change nothing: neither a second 70 coins nor
  // a second count in GoalsCompleted.
  MissionAt(0).ForceFinishMission();
  EXPECT_EQ(Var("Coins"), 70);
  EXPECT_EQ(Var("GoalsCompleted"), 1);
  EXPECT_EQ(system->completedInPlay(), std::vector<std::string>{"quick"});
  // A continue doesn't reset a Single mission: two landings before it and one after make 3. Such
  // progress starts over when the level is loaded, not when tracking starts.
  EXPECT_EQ(Stored("slow_g"), 3);
}

TEST_F(MissionSystemTest, ProgressStoredMidRunKeepsWhatWasReachedAndPaysOnce) {
  // A mission reached before the store, an accumulated goal part-way, and a mission still open.
  Level level;
  level.missionsThisLevel.push_back(Mission1("quick", MissionType::Single, 70, Goal<JumpGoal>("quick_g", 2)));
  level.missionsThisLevel.push_back(Mission1("acc", MissionType::Accumulated, 5, Goal<JumpGoal>("acc_g", 50)));
  level.missionsThisLevel.push_back(Mission1("late", MissionType::Single, 30, Goal<JumpGoal>("late_g", 5)));
  prefs().SetInt("acc_g", 40);
  Load({&level, &second});
  system->StartTrackingMissions();
  Landings(3);
  system->StoreProgress();
  EXPECT_EQ(Stored("quick"), -1);
  EXPECT_EQ(Stored("quick_g"), -1);
  EXPECT_EQ(Stored("acc_g"), 43);
  EXPECT_EQ(Stored("late_g"), 3);
  EXPECT_EQ(Var("Coins"), 70);
  EXPECT_TRUE(system->isTracking()) << "the run goes on";

  // Paused again, then the run goes on to its end: counted from the start of the run, paid once.
  system->StoreProgress();
  Landings(2);
  system->OnRoundEnd();
  EXPECT_FALSE(system->isTracking());
  // Each store writes the value from before the run plus all landings of the run. That is 40 + 5 =
  // 45; adding the landings to what the first store wrote would give 43 + 5 = 48.
  EXPECT_EQ(Stored("acc_g"), 45);
  EXPECT_EQ(Stored("late"), -1);
  EXPECT_EQ(Var("Coins"), 70 + 30);
  EXPECT_EQ(Var("GoalsCompleted"), 2);
  EXPECT_EQ(system->completedInPlay(), (std::vector<std::string>{"quick", "late"}));
  // "acc" is still open at 45 of 50, so the level is not complete and must not advance.
  EXPECT_EQ(Stored(PelkaConstants::PREFS_LEVEL), 0);
}

TEST_F(MissionSystemTest, ProgressStoredMidRunAdvancesTheLevelOnlyWhenTheRoundEnds) {
  Load({&first, &second});
  system->StartTrackingMissions();
  Landings(1);
  // This completes and pays all three missions but leaves the level alone. OnRoundEnd must
  // therefore advance a level whose missions were all stored earlier, without paying them again.
  system->StoreProgress();
  EXPECT_EQ(Var("GoalsCompleted"), 3);
  EXPECT_EQ(LoadedIds().front(), "l1a") << "the missions on the screen stay those of this run";
  EXPECT_EQ(Stored(PelkaConstants::PREFS_LEVEL), 0);
  system->OnRoundEnd();
  EXPECT_EQ(Stored(PelkaConstants::PREFS_LEVEL), 1);
  EXPECT_EQ(Var("GoalsCompleted"), 3);
  EXPECT_EQ(Var("Coins"), 60);
}

TEST_F(MissionSystemTest, MissionPaysItsGemsWithItsCoinsIntoVariableAndStore) {
  Level level;
  level.missionsThisLevel.push_back(Mission1("gem", MissionType::Single, 10, Goal<JumpGoal>("gem_g", 1)));
  level.missionsThisLevel.back().gemReward = 4;
  level.missionsThisLevel.push_back(Mission1("plain", MissionType::Single, 10, Goal<JumpGoal>("plain_g", 1)));
  SetVar("Gems", 3);
  Load({&level});
  system->StartTrackingMissions();
  Landings(1);
  system->OnRoundEnd();
  // The 3 gems held before plus the 4 of "gem"; "plain" has no gem reward set and adds none. The
  // variable and the store's funds must show the same total.
  EXPECT_EQ(Var("Gems"), 7);
  EXPECT_EQ(engine.store().GetFunds("gems"), 7);
  EXPECT_EQ(Var("Coins"), 20);
}

TEST_F(MissionSystemTest, EndlessLevelStartsAfreshOnceCompleted) {
  // Index 1 is already past this ladder of one level, so the endless level is loaded. Completing
  // it still raises the index, to 2, but picks the same level again, whose missions must then come
  // back open.
  prefs().SetInt(PelkaConstants::PREFS_LEVEL, 1);
  Load({&first}, &endless);
  system->StartTrackingMissions();
  Landings(1);
  system->OnRoundEnd();
  EXPECT_EQ(Stored(PelkaConstants::PREFS_LEVEL), 2);
  EXPECT_EQ(system->currentLevelNumber(), 401);
  for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(MissionAt(i).isCompleted) << i;
}

TEST_F(MissionSystemTest, MissionListAnswersRequestsAndCheckAdvancesOnlyWhenComplete) {
  Load({&first, &second});
  std::vector<int> numbers;
  std::vector<size_t> sizes;
  engine.messageBus().Listen(PelkaConstants::SEND_MISSION_DETAILS, this, [&](const Message& m) {
    EXPECT_EQ(m.sender, system);
    const LevelInfo* info = m.data.Get<LevelInfo>();
    numbers.push_back(info->levelNumber);
    sizes.push_back(info->missionInfos.size());
  });
  engine.messageBus().Publish(PelkaConstants::REQUEST_MISSION_DETAILS);
  // With open missions the check must leave the index alone. The same message after the missions
  // are finished moves on to level 2, which the second request then reports.
  engine.messageBus().Publish(PelkaConstants::CHECK_MISSION_STATUS);
  EXPECT_EQ(Stored(PelkaConstants::PREFS_LEVEL), 0);
  // Finishes the missions with no run and no tracking, so the check message is the only thing here
  // that can advance the level.
  for (size_t i = 0; i < 3; ++i) MissionAt(i).ForceFinishMission();
  engine.messageBus().Publish(PelkaConstants::CHECK_MISSION_STATUS);
  engine.messageBus().Publish(PelkaConstants::REQUEST_MISSION_DETAILS);
  // One answer for each request: the two check messages must not send mission details themselves.
  EXPECT_EQ(numbers, (std::vector<int>{1, 2}));
  EXPECT_EQ(sizes, (std::vector<size_t>{3, 3}));
}

TEST_F(MissionSystemTest, PercentageOfTargetsSummingToZeroIsZero) {
  Level level;
  // A target of 0 makes the sum of targets zero, and a plain division would give 0 / 0, which is
  // not a number.
  level.missionsThisLevel.push_back(Mission1("zero", MissionType::Accumulated, 0, Goal<JumpGoal>("zero_g", 0)));
  level.missionsThisLevel.push_back(
      Mission1("half", MissionType::Accumulated, 0, Goal<JumpGoal>("half_a", 10), Goal<JumpGoal>("half_b", 30)));
  // The -1 means complete, so half_a counts its full 10 and half_b adds 10 of 30: 20 of 40 is 50
  // percent. Taken as plain progress, the -1 would give 9 of 40, or 22.5.
  prefs().SetInt("half_a", -1);
  prefs().SetInt("half_b", 10);
  Load({&level});
  EXPECT_EQ(MissionAt(0).GetCompletionPercentage(), 0.0f);
  // A goal stored complete counts its whole target.
  EXPECT_FLOAT_EQ(MissionAt(1).GetCompletionPercentage(), 50.0f);
}

}  // namespace
