// The level map end to end through the executable's --script, as a player goes: a level chosen on the
// map, ridden and finished unlocks the next one; a failed level unlocks nothing; the last level of
// world 1 leaves world 2 to its blocker, opened by paying coins or, in another save, by stars.
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/e2e/child_process.h"
#include "tests/platform/scoped_temp_dir.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* FIRST_START = "press StartButton\npress Ok\npress Ok\n";
// Later starts show the title once more; a finished run's mission banners go by before the map is free.
constexpr const char* LATER_START = "press StartButton\n";
constexpr const char* BACK_FROM_RESULTS = "press ResultsMenuButton\nwait 15\n";

class LevelMapRunTest : public ::testing::Test {
 protected:
  nlohmann::json Run(const std::string& script, std::vector<std::string> extra = {}) {
    std::filesystem::path file = dir / ("script" + std::to_string(++runs) + ".txt");
    std::ofstream(file) << script;
    std::vector<std::string> args{"--headless", "--seed", "7",        "--json",
                                  "--data-dir", Data(),   "--script", file.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    ChildProcess child(args, dir / "out.json", dir / "err.log");
    int status = child.Wait(120s);
    EXPECT_EQ(status, 0) << ChildProcess::ReadFile(dir / "err.log");
    return nlohmann::json::parse(ChildProcess::ReadFile(dir / "out.json"), nullptr, false);
  }

  int Tool(const std::string& flag, const std::filesystem::path& file) {
    ChildProcess child({"--data-dir", Data(), flag, file.string()}, dir / "tool.out", dir / "tool.err");
    return child.Wait(60s);
  }

  // A save whose world 1 is done up to its last level, each with two stars, and `coins` to spend.
  void ImportWorldOneDone(int coins) {
    nlohmann::json levels = nlohmann::json::object();
    for (int i = 1; i <= 7; ++i)
      levels["W1_L" + std::to_string(i)] = {
          {"locked", false}, {"completed", true}, {"properties", {{"star_1", true}, {"star_2", true}}}};
    levels["W1_L8"] = {{"locked", false}};
    nlohmann::json save = {{"i", nlohmann::json{{"x", {{"coins", coins}, {"gems", 5}}}}.dump()},
                           {"p", nlohmann::json{{"levels", levels}}.dump()}};
    std::ofstream(dir / "import.json") << save.dump();
    ASSERT_EQ(Tool("--import-save", dir / "import.json"), 0) << ChildProcess::ReadFile(dir / "tool.err");
  }

  int SavedCoins() {
    EXPECT_EQ(Tool("--export-save", dir / "export.json"), 0);
    nlohmann::json save = nlohmann::json::parse(ChildProcess::ReadFile(dir / "export.json"));
    return nlohmann::json::parse(save["i"].get<std::string>())["x"].value("coins", 0);
  }

  std::string Data() const { return (dir / ("data" + std::to_string(save))).string(); }

  static nlohmann::json Level(const nlohmann::json& summary, const std::string& name) {
    for (const auto& l : summary["map"]["levels"])
      if (l["name"] == name) return l;
    ADD_FAILURE() << "no level " << name;
    return {};
  }
  static std::string BlockerState(const nlohmann::json& summary) {
    return summary["map"]["blockers"][0]["state"].get<std::string>();
  }

  ScopedTempDir dir;
  int runs = 0;
  int save = 0;
};

TEST_F(LevelMapRunTest, FinishingTheFirstLevelUnlocksTheNextAndAFailedOneUnlocksNothing) {
  nlohmann::json fresh = Run(std::string(FIRST_START) + "wait 1\n");
  EXPECT_EQ(Level(fresh, "W1_L1")["state"], "Unlocked");
  EXPECT_EQ(Level(fresh, "W1_L2")["state"], "Locked");
  EXPECT_EQ(fresh["map"]["current"], "W1_L1");

  // At the results the level is recorded; the unlock waits for the map.
  nlohmann::json finished = Run(std::string(LATER_START) + "press MapButton\npress Level_W1_L1\nride 200\n");
  EXPECT_EQ(finished["endedBy"], "finish");
  EXPECT_EQ(finished["starsEarned"], 2);
  EXPECT_EQ(Level(finished, "W1_L1")["state"], "Completed");
  EXPECT_EQ(Level(finished, "W1_L1")["stars"], 2);
  EXPECT_EQ(Level(finished, "W1_L2")["state"], "Locked");
  EXPECT_EQ(finished["map"]["stars"], 2);

  // The next start's menu unlocks level 2 and marks both levels fresh for the map to show.
  nlohmann::json menu = Run(std::string(LATER_START) + "wait 1\n");
  EXPECT_EQ(menu["screen"], "MainMenu");
  EXPECT_EQ(Level(menu, "W1_L1")["fresh"], true);
  EXPECT_EQ(Level(menu, "W1_L2")["state"], "Unlocked");
  EXPECT_EQ(Level(menu, "W1_L2")["fresh"], true);
  EXPECT_EQ(Level(menu, "W1_L3")["state"], "Locked");
  EXPECT_EQ(menu["map"]["current"], "W1_L2");
  EXPECT_EQ(menu["map"]["lastUnlocked"], "W1_L2");

  // The map plays the change once; the marks are gone after it.
  nlohmann::json shown = Run(std::string(LATER_START) + "press MapButton\nwait 3\n");
  EXPECT_EQ(shown["screen"], "Map");
  EXPECT_EQ(Level(shown, "W1_L1")["fresh"], false);
  EXPECT_EQ(Level(shown, "W1_L2")["fresh"], false);
  EXPECT_EQ(shown["map"]["current"], "W1_L2");

  // A rider who never jumps crashes on the second level's first rock.
  nlohmann::json failed =
      Run(std::string(LATER_START) + "press MapButton\npress Level_W1_L2\nride 200\n" + BACK_FROM_RESULTS,
          {"--autopilot", "never-jump"});
  EXPECT_EQ(failed["endedBy"], "crash");
  // A level's results lead back to the map, not the main menu.
  EXPECT_EQ(failed["screen"], "Map");
  EXPECT_GE(failed["crashes"], 1);
  EXPECT_EQ(Level(failed, "W1_L2")["state"], "Unlocked");
  EXPECT_EQ(Level(failed, "W1_L2")["stars"], 0);
  EXPECT_EQ(Level(failed, "W1_L3")["state"], "Locked");
  EXPECT_EQ(Level(failed, "W1_L2")["fresh"], false);
  EXPECT_EQ(failed["map"]["stars"], 2);
}

// Finishing world 1 leaves world 2 locked with its blocker active; paying opens it and takes the price.
TEST_F(LevelMapRunTest, TheLastLevelOfWorldOneOpensWorldTwoOnlyThroughItsBlockerByPayment) {
  ImportWorldOneDone(600);
  nlohmann::json finished =
      Run(std::string(FIRST_START) + "press MapButton\npress Level_W1_L8\nride 200\n" + BACK_FROM_RESULTS);
  EXPECT_EQ(Level(finished, "W1_L8")["state"], "Completed");
  EXPECT_EQ(Level(finished, "W2_L1")["state"], "Locked");
  EXPECT_EQ(Level(finished, "W1_L8")["fresh"], false);
  EXPECT_EQ(BlockerState(finished), "Active");
  EXPECT_EQ(finished["map"]["lastUnlocked"], "W1_L8");
  int stars = 7 * 2 + Level(finished, "W1_L8")["stars"].get<int>();
  EXPECT_EQ(finished["map"]["stars"], stars);
  int coins = SavedCoins();
  ASSERT_GE(coins, 500);

  nlohmann::json paid = Run(std::string(LATER_START) + "press MapButton\nwait 1\npress Blocker_1\npress BlockerBuy\n");
  EXPECT_EQ(BlockerState(paid), "Unblocked");
  EXPECT_EQ(Level(paid, "W2_L1")["state"], "Unlocked");
  EXPECT_EQ(paid["map"]["lastUnlocked"], "W2_L1");
  EXPECT_EQ(SavedCoins(), coins - 500);
}

TEST_F(LevelMapRunTest, InAnotherSaveTheBlockerOpensByStarsAndCostsNothing) {
  save = 1;
  ImportWorldOneDone(0);
  Run(std::string(FIRST_START) + "press MapButton\npress Level_W1_L8\nride 200\n" + BACK_FROM_RESULTS);
  int coins = SavedCoins();
  nlohmann::json opened =
      Run(std::string(LATER_START) + "press MapButton\nwait 1\npress Blocker_1\npress BlockerUnlock\n");
  EXPECT_GE(opened["map"]["stars"], 12);
  EXPECT_EQ(BlockerState(opened), "Unblocked");
  EXPECT_EQ(Level(opened, "W2_L1")["state"], "Unlocked");
  EXPECT_EQ(SavedCoins(), coins);
}

}  // namespace
