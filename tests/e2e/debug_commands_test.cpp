// The testers' debug commands driven through the executable's --script, headless, as the panel's
// buttons would run them: funds, the store cleared, the preferences cleared with the game quitting,
// the rating prompt reached, and scripts naming a command or property that does not exist.
#include <fstream>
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

class DebugCommandsTest : public ::testing::Test {
 protected:
  struct Result {
    int status = -1;
    nlohmann::json summary;
    std::string err;
  };

  Result Play(const std::string& script) {
    std::filesystem::path file = dir / ("script" + std::to_string(++runs) + ".txt");
    std::ofstream(file) << script;
    GameRun run = GameRun::Start(
        dir.Path(), {"--headless", "--seed", "3", "--json", "--data-dir", data().string(), "--script", file.string()},
        std::chrono::seconds(120));
    return {run.status, nlohmann::json::parse(run.out, nullptr, false), run.err};
  }
  std::filesystem::path data() const { return dir / "data"; }

  ScopedTempDir dir;
  int runs = 0;
};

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
  EXPECT_EQ(r.summary["store"]["coins"], 150);
  EXPECT_EQ(r.summary["store"]["gems"], 5);
  EXPECT_EQ(r.summary["screen"], "MainMenu");
}

TEST_F(DebugCommandsTest, ClearAllEmptiesTheStoreAndItStaysEmptyAfterARestart) {
  Result r = Play(std::string(TO_MAIN_MENU) + "debug set Coins 500\ndebug AddCoins\ndebug ClearAll\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.summary["store"]["coins"], 0);
  EXPECT_EQ(r.summary["store"]["gems"], 0);
  EXPECT_TRUE(r.summary["store"]["purchased"].empty()) << r.summary["store"];
  SaveSnapshot save = SaveSnapshot::Read(data() / "save.db");
  EXPECT_TRUE(save.storeKeys["store_purchased"].empty());
  Result again = Play("wait 1\n");
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.summary["store"]["coins"], 0);
}

TEST_F(DebugCommandsTest, ClearAllPreferencesForgetsEveryKeyAndQuitsBeforeTheNextCommand) {
  Result first = Play(std::string(TO_MAIN_MENU) + "press SettingsButton\npress MusicToggle\nback\n");
  ASSERT_EQ(first.status, 0) << first.err;
  ASSERT_EQ(SaveSnapshot::Read(data() / "save.db").Preference("BgmStatus"), 0);

  Result r = Play("press StartButton\ndebug ClearAllPreferences\npress PlayButton\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.summary["screens"].get<Texts>(), (Texts{"Title", "MainMenu"})) << "the game went on after quitting";
  EXPECT_TRUE(r.summary["settings"]["tutorial"].get<bool>());
  SaveSnapshot save = SaveSnapshot::Read(data() / "save.db");
  EXPECT_EQ(save.Preference("BgmStatus"), std::nullopt);
  EXPECT_EQ(save.Preference("MenuTutorial_COMPLETED"), std::nullopt);
  // The next start is a first start again, with the tutorial.
  Result next = Play("press StartButton\n");
  ASSERT_EQ(next.status, 0) << next.err;
  EXPECT_EQ(next.summary["dialogs"].get<Texts>(), (Texts{"Welcome to Pelka"}));
  EXPECT_TRUE(next.summary["settings"]["music"].get<bool>());
}

TEST_F(DebugCommandsTest, ThreeRateUsEventsBringUpTheRatingPrompt) {
  Result two = Play(std::string(TO_MAIN_MENU) + "debug TriggerRateUsEvent\ndebug TriggerRateUsEvent\n");
  ASSERT_EQ(two.status, 0) << two.err;
  EXPECT_EQ(two.summary["dialogs"].get<Texts>(), (Texts{"Welcome to Pelka", "Missions"}));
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
  EXPECT_FALSE(std::filesystem::exists(data() / "save.db"));
}

}  // namespace
