// The testers' debug commands driven through the executable's --script, headless, as the panel's
// buttons would run them: levels completed, unlocked and starred on the map, funds, the store
// cleared, the preferences cleared with the game quitting, the rating prompt reached, and scripts
// naming a command or property that does not exist.
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/e2e/game_run.h"
#include "tests/e2e/save_snapshot.h"
#include "tests/platform/scoped_temp_dir.h"

namespace {

using Texts = std::vector<std::string>;

// The title and the tutorial's two dialogs, to reach the main menu.
constexpr const char* TO_MAIN_MENU = "press StartButton\npress Ok\npress Ok\n";

// Each test gets its own fixture, hence its own temporary directory and a run counter starting at
// 0. Within a test, each Play starts the game anew on the same data directory, so a later run goes
// on from the save an earlier one left. That is why first runs go through TO_MAIN_MENU, while
// later ones only press StartButton: the tutorial is already done.
class DebugCommandsTest : public ::testing::Test {
 protected:
  struct Result {
    int status = -1;
    // Parsed from the run's standard output; a discarded value, not an exception, when that output
    // is not JSON.
    nlohmann::json summary;
    std::string err;
  };

  // The seed is fixed at 3, so runs differ only by script, save and extra arguments. Extra
  // arguments go last, after the common ones.
  Result Play(const std::string& script, const std::vector<std::string>& extra = {}) {
    std::filesystem::path file = dir / ("script" + std::to_string(++runs) + ".txt");
    // The temporary stream closes at the end of this statement, so the script is fully on disk
    // before the game starts.
    std::ofstream(file) << script;
    std::vector<std::string> args{"--headless", "--seed",        "3",        "--json",
                                  "--data-dir", data().string(), "--script", file.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    GameRun run = GameRun::Start(dir.Path(), args, std::chrono::seconds(120));
    // Parsing with exceptions off lets tests of refused or failed scripts still look at status and
    // err when no summary was printed.
    return {run.status, nlohmann::json::parse(run.out, nullptr, false), run.err};
  }
  // The map's levels by name: state and stars.
  static std::map<std::string, std::pair<std::string, int>> Levels(const nlohmann::json& summary) {
    std::map<std::string, std::pair<std::string, int>> out;
    // Indexing const JSON cannot add a missing key, so map and levels must be there: assert a
    // status of 0 before calling this.
    for (const nlohmann::json& level : summary["map"]["levels"])
      out[level["name"]] = {level["state"].get<std::string>(), level["stars"].get<int>()};
    return out;
  }
  std::filesystem::path data() const { return dir / "data"; }

  ScopedTempDir dir;
  // Incremented before use, so the scripts are script1.txt, script2.txt and so on, and none
  // overwrites another.
  int runs = 0;
};

TEST_F(DebugCommandsTest, CompleteCurrentLevelCompletesTheLastUnlockedWithTheStarsAskedForAndBackOnTheMenu) {
  Result first = Play(std::string(TO_MAIN_MENU) + "debug set Stars 2\ndebug CompleteCurrentLevel\nwait 1\n");
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.summary["screen"], "MainMenu");
  auto levels = Levels(first.summary);
  // A level missing from the summary would be added here as an empty state with 0 stars, so the
  // comparison fails instead of throwing.
  EXPECT_EQ(levels["W1_L1"], (std::pair<std::string, int>{"Completed", 2}));
  // Back on the menu the map's rules open the next level, as after a finished run.
  EXPECT_EQ(levels["W1_L2"], (std::pair<std::string, int>{"Unlocked", 0}));
  // Completing one level opens just the one after it.
  EXPECT_EQ(levels["W1_L3"], (std::pair<std::string, int>{"Locked", 0}));

  // Stars 0: the next one is completed with none, and the first keeps its two.
  Result second = Play("press StartButton\ndebug CompleteCurrentLevel\nwait 1\n");
  ASSERT_EQ(second.status, 0) << second.err;
  levels = Levels(second.summary);
  EXPECT_EQ(levels["W1_L1"], (std::pair<std::string, int>{"Completed", 2}));
  EXPECT_EQ(levels["W1_L2"], (std::pair<std::string, int>{"Completed", 0}));
  // Completion with no stars is enough to open the next level.
  EXPECT_EQ(levels["W1_L3"].first, "Unlocked");
}

TEST_F(DebugCommandsTest, UnlockAllLevelsOpensEveryLevelAndBlockerButKeepsCompletionAndStars) {
  Result r = Play(std::string(TO_MAIN_MENU) +
                  "debug set Stars 3\ndebug CompleteCurrentLevel\nwait 1\ndebug UnlockAllLevels\nwait 1\n");
  ASSERT_EQ(r.status, 0) << r.err;
  for (const auto& [name, level] : Levels(r.summary)) {
    if (name == "W1_L1")
      EXPECT_EQ(level, (std::pair<std::string, int>{"Completed", 3}));
    else
      EXPECT_EQ(level, (std::pair<std::string, int>{"Unlocked", 0})) << name;
  }
  for (const nlohmann::json& blocker : r.summary["map"]["blockers"]) EXPECT_EQ(blocker["state"], "Unblocked");
}

TEST_F(DebugCommandsTest, StarsForEveryLevelAreRewrittenWholeAndCompletingAllLeavesThem) {
  // Going from 3 stars down to 1 is the point: if the command kept the better result, the levels
  // would still show 3.
  Result stars = Play(std::string(TO_MAIN_MENU) +
                      "debug set Stars 3\ndebug SetStarsAllLevels\ndebug set Stars 1\ndebug SetStarsAllLevels\n");
  ASSERT_EQ(stars.status, 0) << stars.err;
  auto levels = Levels(stars.summary);
  // Guards the loop below, which would pass without checking anything on an empty map.
  ASSERT_GE(levels.size(), 24u);
  for (const auto& [name, level] : levels) {
    EXPECT_EQ(level.second, 1) << name;
    EXPECT_EQ(level.first, name == "W1_L1" ? "Unlocked" : "Locked") << name;
  }
  Result all = Play("press StartButton\ndebug CompleteAllLevels\n");
  ASSERT_EQ(all.status, 0) << all.err;
  // A locked level shows locked on the map, completed or not; unlocked, every level shows its completion.
  for (const auto& [name, level] : Levels(all.summary))
    EXPECT_EQ(level, (std::pair<std::string, int>{name == "W1_L1" ? "Completed" : "Locked", 1})) << name;
  // This third run completes nothing itself; the completions it reveals were saved by the second.
  Result unlocked = Play("press StartButton\ndebug UnlockAllLevels\n");
  ASSERT_EQ(unlocked.status, 0) << unlocked.err;
  for (const auto& [name, level] : Levels(unlocked.summary))
    EXPECT_EQ(level, (std::pair<std::string, int>{"Completed", 1})) << name;
}

TEST_F(DebugCommandsTest, ACommandThatCannotDoItsWorkStopsTheScriptWithStatus3) {
  // Content in which no level is unlocked at start.
  std::filesystem::path content = dir / "content";
  // A copy, so the edit below leaves the source tree alone. The default options take the files
  // directly in content but do not descend into subdirectories.
  std::filesystem::copy(std::filesystem::path(PELKA_SOURCE_DIR) / "content", content);
  nlohmann::json levels = nlohmann::json::parse(std::ifstream(content / "levels.json"));
  // Erasing a key that a level does not have does nothing, so every level can be treated alike.
  for (auto& group : levels["groups"])
    for (auto& level : group["levels"]) level.erase("unlocked");
  std::ofstream(content / "levels.json") << levels.dump();
  Result r = Play(std::string(TO_MAIN_MENU) + "debug CompleteCurrentLevel\ndebug AddCoins\n",
                  {"--content-dir", content.string()});
  // Status 3 means a well-formed command failed while the script was running; a script refused up
  // front ends with 2.
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.err.find("'debug CompleteCurrentLevel' failed on screen MainMenu: no level is unlocked"),
            std::string::npos)
      << r.err;
}

TEST_F(DebugCommandsTest, FundsCommandsApplyTheirAmountsAndStopAtZero) {
  Result r = Play(std::string(TO_MAIN_MENU) + R"(
debug set Coins 2147483647
debug SubtractCoins        # whatever the start, now 0
debug set Coins 250
debug AddCoins
debug set Coins 100
debug SubtractCoins
debug set Gems 1000000000
debug SubtractGems
debug set Gems 4
debug AddGems
debug AddGems
debug set Gems 3
debug SubtractGems
)");
  ASSERT_EQ(r.status, 0) << r.err;
  // Coins: the first subtraction stops at 0, adding 250 gives 250, and subtracting 100 leaves 150.
  EXPECT_EQ(r.summary["store"]["coins"], 150);
  // Gems: emptied to 0, then 4 is added twice for 8, and subtracting 3 leaves 5. The amount stays
  // set between commands.
  EXPECT_EQ(r.summary["store"]["gems"], 5);
  EXPECT_EQ(r.summary["screen"], "MainMenu");
}

TEST_F(DebugCommandsTest, ClearAllEmptiesTheStoreAndItStaysEmptyAfterARestart) {
  // Coins are added first so that the zero checked below cannot simply be an untouched empty
  // balance.
  Result r = Play(std::string(TO_MAIN_MENU) + "debug set Coins 500\ndebug AddCoins\ndebug ClearAll\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.summary["store"]["coins"], 0);
  EXPECT_EQ(r.summary["store"]["gems"], 0);
  EXPECT_TRUE(r.summary["store"]["purchased"].empty()) << r.summary["store"];
  SaveSnapshot save = SaveSnapshot::Read(data() / "save.db");
  EXPECT_TRUE(save.storeKeys["store_purchased"].empty());
  // A restart shows that the cleared balance reached the save and that starting up hands out no
  // new coins.
  Result again = Play("wait 1\n");
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.summary["store"]["coins"], 0);
}

TEST_F(DebugCommandsTest, ClearAllPreferencesForgetsEveryKeyAndQuitsBeforeTheNextCommand) {
  Result first = Play(std::string(TO_MAIN_MENU) + "press SettingsButton\npress MusicToggle\nback\n");
  ASSERT_EQ(first.status, 0) << first.err;
  // Makes sure the key was really stored; otherwise finding it absent after the clearing would
  // prove nothing.
  ASSERT_EQ(SaveSnapshot::Read(data() / "save.db").Preference("BgmStatus"), 0);

  // PlayButton is there to be ignored: had the script gone on, the list of screens could show more
  // than the title and the menu.
  Result r = Play("press StartButton\ndebug ClearAllPreferences\npress PlayButton\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.summary["screens"].get<Texts>(), (Texts{"Title", "MainMenu"})) << "the game went on after quitting";
  EXPECT_TRUE(r.summary["settings"]["tutorial"].get<bool>());
  SaveSnapshot save = SaveSnapshot::Read(data() / "save.db");
  // An absent key, not one reset to 0, which would still mean music off.
  EXPECT_EQ(save.Preference("BgmStatus"), std::nullopt);
  EXPECT_EQ(save.Preference("MenuTutorial_COMPLETED"), std::nullopt);
  // The next start is a first start again, with the tutorial.
  Result next = Play("press StartButton\n");
  ASSERT_EQ(next.status, 0) << next.err;
  EXPECT_EQ(next.summary["dialogs"].get<Texts>(), (Texts{"Welcome to Pelka"}));
  // With the stored 0 gone, music is back to its default, on.
  EXPECT_TRUE(next.summary["settings"]["music"].get<bool>());
}

TEST_F(DebugCommandsTest, ThreeRateUsEventsBringUpTheRatingPrompt) {
  // Two events are one short, so only the tutorial's own dialogs appear.
  Result two = Play(std::string(TO_MAIN_MENU) + "debug TriggerRateUsEvent\ndebug TriggerRateUsEvent\n");
  ASSERT_EQ(two.status, 0) << two.err;
  EXPECT_EQ(two.summary["dialogs"].get<Texts>(), (Texts{"Welcome to Pelka", "Missions"}));
  // This run fires three events of its own, so it does not rely on the earlier two being
  // remembered.
  Result three =
      Play("press StartButton\ndebug TriggerRateUsEvent\ndebug TriggerRateUsEvent\ndebug TriggerRateUsEvent\n");
  ASSERT_EQ(three.status, 0) << three.err;
  EXPECT_EQ(three.summary["dialogs"].get<Texts>(), (Texts{"Enjoying Pelka?"}));
}

TEST_F(DebugCommandsTest, ClearServerDataSucceedsWithTheLocalAccountService) {
  Result r = Play(std::string(TO_MAIN_MENU) + "debug ClearServerData\n");
  EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(DebugCommandsTest, AnUnknownCommandOrPropertyOrABadValueIsRefusedBeforeAnythingRuns) {
  const std::pair<const char*, const char*> cases[] = {
      {"debug AddHearts\n", ":1: no debug command named AddHearts"},
      {"debug set Hearts 3\n", ":1: no debug property named Hearts"},
      {"debug set Stars three\n", ":1: debug set needs a whole number"},
      {"debug set Stars 2147483648\n", ":1: debug set needs a whole number"},
      {"debug set Stars\n", ":1: debug set needs a value"},
      {"debug\n", ":1: debug needs a command"},
      {"debug AddCoins now\n", ":1: unexpected now"},
  };
  for (const auto& [script, expected] : cases) {
    Result r = Play(script);
    EXPECT_EQ(r.status, 2) << script;
    EXPECT_NE(r.err.find(expected), std::string::npos) << r.err;
  }
  // All the cases share one data directory, so this single check shows that none of them got as
  // far as creating a save.
  EXPECT_FALSE(std::filesystem::exists(data() / "save.db"));
}

}  // namespace
