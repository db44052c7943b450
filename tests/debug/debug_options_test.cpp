// The testers' options: which flags each level command writes and which it leaves, funds that never
// go below zero, and the commands that clear saved data or reach the rating prompt and the server.
#include "debug/debug_options.h"

#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/account/local_account_service.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/debug/debug_panel.h"
#include "platform/engine/engine.h"
#include "platform/levelmap/level_map_package.h"
#include "platform/storage/preferences.h"
#include "platform/store/store_package.h"
#include "platform/ui/rate_prompt.h"
#include "shop/profile_save_data.h"
#include "tests/platform/scoped_temp_dir.h"

namespace {

using Flag = std::optional<bool>;

// A level of type Other gets a scene of its own name, while real levels and extras share "Game".
// The scene must be set before name is moved away, since a moved-from string has no dependable
// content.
MapLevel Make(std::string name, LevelType type, std::string group, int id) {
  MapLevel l;
  l.type = type;
  l.scene = type == LevelType::Other ? name : "Game";
  l.name = std::move(name);
  l.group = {std::move(group), id};
  return l;
}

// A menu, a world of two levels and a bonus, and a second world; the first level is open at start.
LevelConfiguration TwoWorlds() {
  LevelConfiguration c;
  c.groups.push_back({"Menus", 0, {Make("MainMenu", LevelType::Other, "Menus", 0)}});
  MapLevelGroup w1{"World1", 1, {}};
  w1.levels.push_back(Make("W1_1", LevelType::Level, "World1", 1));
  // W1_1 is the only level marked open at the start, so tests lock it to leave none open, or
  // unlock W1_2 to have a later one.
  w1.levels.back().unlockedAtStart = true;
  w1.levels.push_back(Make("W1_Bonus", LevelType::Extra, "World1", 1));
  w1.levels.push_back(Make("W1_2", LevelType::Level, "World1", 1));
  // Gives the second level its place behind the first, which keeps the default order.
  w1.levels.back().order = 1;
  c.groups.push_back(std::move(w1));
  c.groups.push_back({"World2", 2, {Make("W2_1", LevelType::Level, "World2", 2)}});
  return c;
}

class DebugOptionsTest : public ::testing::Test {
 protected:
  // The return scene is registered with an empty builder because completing the current level goes
  // there. The map is filled by hand, so the tests depend on these few levels only.
  DebugOptionsTest() {
    engine.scenes().Register("T", [](Scene&) {});
    engine.scenes().Register(DebugOptions::RETURN_SCENE, [](Scene&) {});
    engine.scenes().LoadSceneNow("T");
    map().SetConfiguration(TwoWorlds());
  }
  LevelMapPackage& map() { return engine.levelMap(); }
  // Reads star_1 to star_4 of a level. An empty Flag means that the flag was never written, which
  // is not the same as false. Levels use three flags, and the fourth is read to show that none is
  // written beyond them.
  std::vector<Flag> Stars(const std::string& level) {
    std::vector<Flag> out;
    for (int n = 1; n <= 4; ++n) out.push_back(map().GetProperty(level, "star_" + std::to_string(n)));
    return out;
  }

  Engine engine;
  // Taken from the engine, so it must stay declared after it. The reference leads to the object
  // that the engine's own debug panel uses.
  DebugOptions& options = DebugOptions::Current(engine);
};

TEST_F(DebugOptionsTest, CurrentIsTheOneObjectOfTheEnginesPanelWithTheStartingNumbers) {
  EXPECT_EQ(&DebugOptions::Current(engine), &options);
  EXPECT_EQ(engine.debugPanel().Registered(), &options);
  EXPECT_EQ(options.Stars(), 0);
  EXPECT_EQ(options.Gems(), 1);
  EXPECT_EQ(options.Coins(), 100);
  std::vector<std::string> names;
  // The full list is compared in order, so adding, renaming or moving a command means changing
  // this list too.
  for (const DebugCommand& c : options.Commands()) names.push_back(c.name);
  EXPECT_EQ(names, (std::vector<std::string>{"UnlockAllLevels", "CompleteCurrentLevel", "CompleteAllLevels",
                                             "SetStarsAllLevels", "AddGems", "SubtractGems", "AddCoins",
                                             "SubtractCoins", "ClearAll", "ClearAllPreferences", "TriggerRateUsEvent",
                                             "ClearServerData", "PreviewDialog", "PreviewStickyDialog"}));
  for (const std::string& name : names) EXPECT_TRUE(DebugOptions::IsCommand(name)) << name;
  // Commands and properties are kept apart by name, and case counts: "Stars" is a property but no
  // command, and "stars" is neither.
  EXPECT_FALSE(DebugOptions::IsCommand("Stars"));
  EXPECT_TRUE(DebugOptions::IsProperty("Stars"));
  EXPECT_TRUE(DebugOptions::IsProperty("DialogButtons"));
  EXPECT_EQ(options.DialogButtons(), 3);
  EXPECT_FALSE(DebugOptions::IsProperty("stars"));
}

// A command answers with an empty string when it worked and with a sentence when it could not.
// Nothing in this scene shows dialogs, so both previews give the reason.
TEST_F(DebugOptionsTest, DialogPreviewsSayWhenTheScreenHasNoPreviewer) {
  EXPECT_EQ(options.PreviewDialog(), "no screen here previews dialogs");
  EXPECT_EQ(options.PreviewStickyDialog(), "no screen here previews dialogs");
}

TEST_F(DebugOptionsTest, ChangingAPropertyAnnouncesItsNameOnceAndAnUnchangedValueNotAtAll) {
  std::vector<std::string> heard;
  options.PropertyChanged.Add([&heard](const std::string& name) { heard.push_back(name); });
  EXPECT_TRUE(engine.debugPanel().Set("Stars", 2));
  // Coins is already 100, so the call succeeds but announces nothing. An unknown name such as
  // "Hearts" returns false and is not announced either, which leaves "Stars" and "Gems" in the
  // list.
  EXPECT_TRUE(engine.debugPanel().Set("Coins", 100));
  EXPECT_TRUE(engine.debugPanel().Set("Gems", 7));
  EXPECT_FALSE(engine.debugPanel().Set("Hearts", 7));
  EXPECT_EQ(heard, (std::vector<std::string>{"Stars", "Gems"}));
  EXPECT_EQ(options.Stars(), 2);
  EXPECT_EQ(options.Gems(), 7);
}

struct StarsCase {
  int stars;
  std::vector<Flag> flags;  // star_1 .. star_4
};

TEST_F(DebugOptionsTest, CompleteCurrentLevelCompletesTheLastUnlockedWithAllThreeFlagsAndGoesToTheMenu) {
  // Flag n is true when the star count is at least n, so 2 gives true, true, false. A count of 7
  // still fills only three flags, and -1 acts like 0. Every row writes all three, so a row cannot
  // pass on what the previous one left behind.
  const StarsCase cases[] = {
      {0, {false, false, false, std::nullopt}},  {2, {true, true, false, std::nullopt}},
      {3, {true, true, true, std::nullopt}},     {7, {true, true, true, std::nullopt}},  // no fourth flag
      {-1, {false, false, false, std::nullopt}},
  };
  // At the start only W1_1 is open. Unlocking W1_2 makes it the last open level, and so the one
  // that the command must pick.
  map().SetLocked("W1_2", false);
  // Has to exist before the commands run, since their log lines are counted after the loop.
  LogCapture log;
  for (const StarsCase& c : cases) {
    options.SetStars(c.stars);
    EXPECT_EQ(options.CompleteCurrentLevel(), "");
    EXPECT_EQ(map().GetCompleted("W1_2"), Flag(true)) << c.stars;
    EXPECT_EQ(Stars("W1_2"), c.flags) << c.stars;
  }
  // The testers' log names the level each time.
  EXPECT_EQ(log.Count("LastUnlocked: W1_2"), std::size(cases));
  // Only the last unlocked level is touched.
  EXPECT_EQ(map().GetCompleted("W1_1"), std::nullopt);
  // W1_1 is open as well, but none of its flags may be written, not even as false.
  EXPECT_EQ(Stars("W1_1"), (std::vector<Flag>(4, std::nullopt)));
  // The change of scene is not finished when the command returns, so ten frames pass before the
  // menu scene is looked for.
  for (int frame = 0; frame < 10; ++frame) engine.Step(1.0f / 60);
  EXPECT_NE(engine.scenes().GetScene(DebugOptions::RETURN_SCENE), nullptr);
}

TEST_F(DebugOptionsTest, SetStarsAllLevelsWritesEveryLevelsFlagsAndLowerStarsTakeHigherOnesAway) {
  options.SetStars(3);
  EXPECT_EQ(options.SetStarsAllLevels(), "");
  // After 3 stars, a count of 1 must write star_2 and star_3 as false. Writing only the true flags
  // would leave the old ones standing and show three stars.
  options.SetStars(1);
  EXPECT_EQ(options.SetStarsAllLevels(), "");
  // The list covers every group, the menu entry and the bonus level included, so these get flags
  // too. None of them becomes completed by it.
  for (const MapLevel* level : map().Configuration().AllLevels()) {
    EXPECT_EQ(Stars(level->name), (std::vector<Flag>{true, false, false, std::nullopt})) << level->name;
    EXPECT_EQ(map().GetCompleted(level->name), std::nullopt) << level->name;
  }
}

TEST_F(DebugOptionsTest, UnlockAllLevelsLeavesCompletionAndStarsAsTheyWere) {
  map().SetCompleted("W1_1", true);
  map().SetProperty("W1_1", "star_1", true);
  map().SetProperty("W1_1", "star_2", false);
  // Stores a lock on W2_1, so the command has to replace a saved value as well as fill in missing
  // ones.
  map().SetLocked("W2_1", true);
  EXPECT_EQ(options.UnlockAllLevels(), "");
  for (const MapLevel* level : map().Configuration().AllLevels())
    EXPECT_EQ(map().GetLocked(level->name), Flag(false)) << level->name;
  EXPECT_EQ(map().GetCompleted("W1_1"), Flag(true));
  // star_2 was written as false and star_3 was never written. Both must stay exactly so, which
  // shows that unlocking does not touch star flags.
  EXPECT_EQ(Stars("W1_1"), (std::vector<Flag>{true, false, std::nullopt, std::nullopt}));
  EXPECT_EQ(map().GetCompleted("W1_2"), std::nullopt);
  // A level without any stored properties must not gain one through being unlocked.
  EXPECT_TRUE(map().Properties("W1_2").empty());
}

TEST_F(DebugOptionsTest, CompleteAllLevelsCompletesEveryLevelAndLeavesStarsAndLocks) {
  // Sets only the third star, a pattern that the star commands would not leave. If completing a
  // level also wrote stars, the empty first and second flags would be filled.
  map().SetProperty("W1_2", "star_3", true);
  EXPECT_EQ(options.CompleteAllLevels(), "");
  for (const MapLevel* level : map().Configuration().AllLevels())
    EXPECT_EQ(map().GetCompleted(level->name), Flag(true)) << level->name;
  EXPECT_EQ(Stars("W1_2"), (std::vector<Flag>{std::nullopt, std::nullopt, true, std::nullopt}));
  // Completion does not open a level. W1_2 had no stored lock state and must still have none.
  EXPECT_EQ(map().GetLocked("W1_2"), std::nullopt);
}

TEST_F(DebugOptionsTest, LevelCommandsSayWhyWhenThereIsNothingToWorkOn) {
  // Locks the one level that is open at the start, so there is no current level to complete. The
  // command must say so and store nothing.
  map().SetLocked("W1_1", true);
  EXPECT_EQ(options.CompleteCurrentLevel(), "no level is unlocked");
  EXPECT_EQ(map().GetCompleted("W1_1"), std::nullopt);
  // An empty configuration replaces the two worlds, and the commands that work on all levels now
  // answer with the reason instead of an empty string.
  map().SetConfiguration({});
  EXPECT_EQ(options.UnlockAllLevels(), "the level map has no levels");
  EXPECT_EQ(options.CompleteAllLevels(), "the level map has no levels");
  EXPECT_EQ(options.SetStarsAllLevels(), "the level map has no levels");
}

struct FundsCase {
  const char* command;
  int amount;  // Gems or Coins, as the command reads
  int before;
  int after;
};

TEST_F(DebugOptionsTest, FundsCommandsAddAndSubtractButNeverGoBelowZeroOrPastWhatASaveHolds) {
  constexpr int MAX = BraceUI::InventoryData::MAX_FUNDS;
  // Results are held between 0 and MAX. Taking 100 from 30 gives 0, adding -10 to 3 would be -7
  // and gives 0, and subtracting -20 from 5 gives 25. In the last row the plain sum does not fit
  // in an int, so it must be bounded without first overflowing.
  const FundsCase cases[] = {
      {"AddCoins", 100, 50, 150},      {"SubtractCoins", 100, 250, 150},
      {"SubtractCoins", 100, 30, 0},   {"AddGems", 1, 4, 5},
      {"SubtractGems", 1, 0, 0},       {"SubtractGems", 5, 12, 7},
      {"AddGems", -10, 3, 0},          {"SubtractCoins", -20, 5, 25},
      {"AddCoins", 100, MAX - 1, MAX}, {"AddCoins", 2147483647, MAX, MAX},
  };
  for (const FundsCase& c : cases) {
    // The currency is read from the command's name, and the same word names both the store's funds
    // and the panel's property.
    bool coins = std::string(c.command).find("Coins") != std::string::npos;
    const char* currency = coins ? "Coins" : "Gems";
    engine.store().SetFunds(currency, c.before);
    // The command takes its amount from this property, so it is set before Run.
    engine.debugPanel().Set(currency, c.amount);
    EXPECT_EQ(engine.debugPanel().Run(c.command), "");
    EXPECT_EQ(engine.store().GetFunds(currency), c.after) << c.command << " " << c.amount << " on " << c.before;
  }
}

TEST_F(DebugOptionsTest, ClearAllErasesTheStoresFundsPurchasesAndSelections) {
  // One entry of each kind is stored first: funds, a purchase and a selection. Without them the
  // empty results below would prove nothing.
  engine.store().SetFunds("coins", 500);
  engine.store().SetPurchased("helmet");
  engine.store().SetPlayerData("helmet", 2);
  EXPECT_EQ(options.ClearAll(), "");
  EXPECT_EQ(engine.store().GetFunds("coins"), 0);
  EXPECT_TRUE(engine.store().Purchased().empty());
  EXPECT_TRUE(engine.store().PlayerDataKeys().empty());
}

// Does without the fixture because it needs engines that keep their preferences in a directory.
// The first engine lives in an inner block, so it is gone before the second one opens the same
// directory.
TEST(DebugOptionsSavedTest, ClearAllPreferencesDeletesEveryKeyForGoodAndQuits) {
  ScopedTempDir dir;
  {
    Engine engine(EngineOptions{1, dir.Path().string()});
    engine.preferences().SetInt("CurrentLevel", 4);
    engine.preferences().SetString("SHOP_ITEM_ACTIVE", "helmet");
    // Puts both keys on disk. The command must then remove them from the saved data too, not just
    // from memory.
    engine.preferences().Save();
    EXPECT_EQ(DebugOptions::Current(engine).ClearAllPreferences(), "");
    EXPECT_FALSE(engine.preferences().HasKey("CurrentLevel"));
    // The command also asks the engine to quit. The request is only a flag here, and the block
    // ends the engine.
    EXPECT_TRUE(engine.quitRequested());
  }
  // A fresh engine reads only what was saved. The test itself never saves after clearing, so the
  // missing keys show that the deletion was stored without its help.
  Engine reopened(EngineOptions{1, dir.Path().string()});
  EXPECT_FALSE(reopened.preferences().HasKey("CurrentLevel"));
  EXPECT_FALSE(reopened.preferences().HasKey("SHOP_ITEM_ACTIVE"));
}

TEST_F(DebugOptionsTest, TriggerRateUsEventCountsOneSignificantEvent) {
  RatePrompt& prompt = RatePrompt::Ensure(engine);
  // Keeps the threshold well above one event, so the test is about the count and not about the
  // prompt.
  prompt.eventsUntilPrompt = 10;
  // Compared with the earlier count rather than with 1, so the test does not depend on where the
  // count begins.
  int before = prompt.eventCount;
  EXPECT_EQ(options.TriggerRateUsEvent(), "");
  EXPECT_EQ(prompt.eventCount, before + 1);
}

TEST_F(DebugOptionsTest, ClearServerDataAsksTheAccountServiceOnce) {
  EXPECT_EQ(options.ClearServerData(), "");
  // The cast is not checked at run time. It holds only while the engine's account service is the
  // local one, which counts the erasures it was asked for.
  EXPECT_EQ(static_cast<LocalAccountService&>(engine.account()).erasureCount(), 1);
}

}  // namespace
