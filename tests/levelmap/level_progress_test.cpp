/*
 * Checks the rules that move a player along the map, on a bare LevelMapPackage without engine or
 * scene. Tests write locked, completed and star flags into the package, call a rule and read back
 * the flags and the two fresh marks. Flags that were never written read as no value, which several
 * rules treat differently from false. The last test leaves the package aside and checks a
 * blocker's config against counters.
 */
#include "levelmap/level_progress.h"

#include <gtest/gtest.h>

#include "levelmap/level_tools.h"
#include "platform/storage/world_variable.h"
#include "platform/storage/world_variable_store.h"
#include "tests/levelmap/level_map_fixture.h"

namespace {

using namespace level_progress;

class LevelProgressTest : public ::testing::Test {
 protected:
  void SetUp() override { package.SetConfiguration(ThreeWorlds()); }
  // Writes the two flags directly. Completing a level this way opens no other level; that takes
  // CanUnlockNextLevel.
  void Complete(const std::string& level) {
    package.SetLocked(level, false);
    package.SetCompleted(level, true);
  }
  LevelMapPackage package;
};

TEST_F(LevelProgressTest, CompletingALevelUnlocksTheNextAndMarksBothFresh) {
  Complete("A1");
  // Despite its name this call changes the package: it unlocks the next level and sets both marks.
  // Bonus lies between A1 and A2 but is an extra, so it is passed over.
  ASSERT_TRUE(CanUnlockNextLevel(package, MapWithBlockedB()));
  EXPECT_EQ(package.GetLocked("A2"), std::optional<bool>(false));
  EXPECT_EQ(package.GetProfileString(FRESH_COMPLETED_LEVEL), "A1");
  EXPECT_EQ(package.GetProfileString(FRESH_UNLOCKED_LEVEL), "A2");
}

// The last level of the first world opens the next world only when that world is not blocked.
TEST_F(LevelProgressTest, TheLastLevelOfAWorldOpensTheNextOnlyWithoutABlocker) {
  struct Case {
    MapConfig map;
    bool unlocks;
  } cases[] = {{MapWithBlockedB(), false}, {MapWithoutBlockers(), true}};
  for (const Case& c : cases) {
    // A new package for each case, so that flags and marks of the first cannot show up in the
    // second.
    LevelMapPackage p;
    p.SetConfiguration(ThreeWorlds());
    for (const char* level : {"A1", "A2", "A3"}) {
      p.SetLocked(level, false);
      p.SetCompleted(level, true);
    }
    EXPECT_EQ(CanUnlockNextLevel(p, c.map), c.unlocks);
    // B1's lock has no value until something writes it, so having one shows that the level was
    // opened.
    EXPECT_EQ(p.GetLocked("B1").has_value(), c.unlocks);
    EXPECT_EQ(p.HasProfileString(FRESH_UNLOCKED_LEVEL), c.unlocks);
    EXPECT_EQ(p.HasProfileString(FRESH_COMPLETED_LEVEL), c.unlocks);
  }
}

TEST_F(LevelProgressTest, ABlockerTurnsActiveWhenItsRequirementIsTheLastCompletedLevel) {
  MapConfig map = MapWithBlockedB();
  const LevelLockedConfig& blocker = *map.worlds[1].lockedLevelConfig;
  EXPECT_EQ(BlockerState(package, blocker), "Blocked");
  Complete("A1");
  Complete("A2");
  EXPECT_EQ(BlockerState(package, blocker), "Blocked");
  Complete("A3");
  EXPECT_EQ(BlockerState(package, blocker), "Active");
  // Once B1 is open the blocker answers "Unblocked", even though A3 is still the last completed
  // level.
  UnlockLevel(package, "B1", false);
  EXPECT_EQ(BlockerState(package, blocker), "Unblocked");
  LevelLockedConfig always = blocker;
  // Without a required level the blocker is active as soon as its own level is locked, which is
  // why B1 is locked again first.
  always.levelCompleteRequirement.clear();
  package.SetLocked("B1", true);
  EXPECT_EQ(BlockerState(package, always), "Active");
}

TEST_F(LevelProgressTest, ReplayingALevelWhoseNextIsUnlockedLeavesTheFreshMarks) {
  Complete("A1");
  Complete("A2");
  package.SetLocked("A3", false);
  package.SetProfileString(FRESH_COMPLETED_LEVEL, "");
  package.SetProfileString(FRESH_UNLOCKED_LEVEL, "");
  package.SetCurrentLevel("A2");
  package.SetCompleted("A2", true);
  // The level after A2 is A3, which is already open, so nothing is unlocked and the cleared marks
  // stay cleared.
  EXPECT_FALSE(CanUnlockNextLevel(package, MapWithBlockedB()));
  EXPECT_EQ(package.GetProfileString(FRESH_COMPLETED_LEVEL), "");
  EXPECT_EQ(package.GetProfileString(FRESH_UNLOCKED_LEVEL), "");
}

TEST_F(LevelProgressTest, StarsFromTheRunAreAddedAndNeverTakenAway) {
  package.SetCurrentLevel("A1");
  package.SetProperty("A1", "star_3", true);
  // A run with two stars sets star_1 and star_2 and leaves the earlier star_3 alone.
  SetStarsFrom(package, 2);
  EXPECT_EQ(package.GetProperty("A1", "star_1"), std::optional<bool>(true));
  EXPECT_EQ(package.GetProperty("A1", "star_2"), std::optional<bool>(true));
  EXPECT_EQ(package.GetProperty("A1", "star_3"), std::optional<bool>(true));
  SetStarsFrom(package, 1);
  // A later run with one star does not lower the total.
  EXPECT_EQ(StarsOf(package, "A1"), 3);
}

TEST_F(LevelProgressTest, AddStarFillsOnlyTheMissingStars) {
  package.SetCurrentLevel("A2");
  package.SetProperty("A2", "star_2", false);
  // star_2 has a stored value, though a false one, so it does not count as missing; star_1 and
  // star_3 have none and are filled in.
  AddStar(package, 3);
  EXPECT_EQ(package.GetProperty("A2", "star_1"), std::optional<bool>(true));
  EXPECT_EQ(package.GetProperty("A2", "star_2"), std::optional<bool>(false));
  EXPECT_EQ(package.GetProperty("A2", "star_3"), std::optional<bool>(true));
}

TEST_F(LevelProgressTest, TheTotalCountsThreeStarsOfPlayableLevelsOnly) {
  for (const char* level : {"A1", "B2", "Bonus", "Menu"})
    for (int i = 1; i <= 4; ++i) package.SetProperty(level, StarProperty(i), true);
  package.SetProperty("A2", "star_1", false);
  // A1 and B2 give three each. Their fourth stars do not count, nor do those of Bonus and Menu,
  // which are not of type Level, and A2's star is false.
  EXPECT_EQ(TotalStars(package), 6);
  WorldVariableStore variables;
  // The maximum of 5 lies below the total of 6, so the limit comes into play.
  variables.Add({.name = "Stars", .hasMaximum = true, .maximum = 5});
  SetWorldVariableStars(package, variables);
  EXPECT_LE(variables.Find("Stars")->Value(), 5);  // the store's limit holds
}

TEST_F(LevelProgressTest, TheLastUnlockedAndCompletedComeFromTheLastPlayableGroupWithOne) {
  EXPECT_EQ(LevelTools::GetFirstLevel(package)->name, "A1");
  // A1 counts as unlocked from its configuration alone; no lock has been written yet.
  EXPECT_EQ(LevelTools::GetLastUnlockedLevel(package)->name, "A1");
  // Null when no level is completed, so callers have to check before they use the result.
  EXPECT_EQ(LevelTools::GetLastCompletedLevel(package), nullptr);
  Complete("A2");
  package.SetLocked("A1", true);
  package.SetLocked("Bonus", false);  // not of type Level
  package.SetLocked("Menu", false);   // a group that starts with a screen
  EXPECT_EQ(LevelTools::GetLastUnlockedLevel(package)->name, "A2");
  EXPECT_EQ(LevelTools::GetLastCompletedLevel(package)->name, "A2");
  package.SetLocked("B1", false);
  // Group B now has an unlocked level but no completed one, so the two answers come from different
  // groups.
  EXPECT_EQ(LevelTools::GetLastUnlockedLevel(package)->name, "B1");
  EXPECT_EQ(LevelTools::GetLastCompletedLevel(package)->name, "A2");
}

TEST_F(LevelProgressTest, TheMarkerStandsOnTheSelectedLevelElseTheLastUnlocked) {
  EXPECT_EQ(MarkerLevel(package), "A1");
  package.SetLocked("A2", false);
  EXPECT_EQ(MarkerLevel(package), "A2");
  package.SetRecentlySelectedLevel("A1");
  EXPECT_EQ(MarkerLevel(package), "A1");
  package.SetRecentlySelectedLevel("Menu");
  // A selected screen is no place for the marker, so it goes back to the last unlocked level.
  EXPECT_EQ(MarkerLevel(package), "A2");
}

TEST(LevelLockedConfigTest, TheChecksCompareWithAtLeastAndTheMessagesFillBothNumbers) {
  WorldVariableStore variables;
  variables.Add({.name = "Coins"})->SetDirect(500);
  variables.Add({.name = "Stars"})->SetDirect(11);
  LevelLockedConfig c = *MapWithBlockedB().worlds[1].lockedLevelConfig;
  // In lower case on purpose: the counter is called "Coins" and has to be found all the same.
  c.currencyId = "coins";
  c.price = 500;
  c.requirementId = "Stars";
  c.requirement = 12;
  // {0} becomes the counter's value and {1} the requirement; {2} has nothing to stand for and
  // stays as it is.
  c.unlockedNotifConfig.data.message = "{0} of {1} stars {2}";
  // 500 of 500 is enough, while 11 of 12 below is not.
  EXPECT_TRUE(c.CanPurchase(variables));
  EXPECT_FALSE(c.CanUnlockNow(variables));
  EXPECT_EQ(c.GetUnlockLevelMessage(variables), "11 of 12 stars {2}");
  EXPECT_EQ(c.GetPurchaseLevelButtonText(), "500");
  c.currencyId = "Tickets";  // a counter that does not exist never pays
  EXPECT_FALSE(c.CanPurchase(variables));
}

}  // namespace
