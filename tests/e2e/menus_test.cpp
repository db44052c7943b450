// The menus driven end to end as a person would, through the executable's --script: the first start
// with its title and tutorial, settings kept for the next start, the back key closing dialogs before
// screens, leaving a run mid-ride without losing goal progress, and a failing command.
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/e2e/child_process.h"
#include "tests/e2e/save_snapshot.h"
#include "tests/platform/scoped_temp_dir.h"

namespace {

using namespace std::chrono_literals;
using Screens = std::vector<std::string>;

// A status of -1 is the value before a run has reported one; the summary is usable only when the
// program printed valid JSON.
struct ScriptResult {
  int status = -1;
  nlohmann::json summary;
  std::string err;
};

// Every test gets its own folder, so its first Play meets an empty save. Further Plays in the same
// test reuse the data folder and act as later starts of the same game.
class MenusTest : public ::testing::Test {
 protected:
  // Runs the script in a process of its own. Script files are numbered and stay apart, while
  // out.json and err.log are shared by the runs, so both are read before returning.
  ScriptResult Play(const std::string& script, std::vector<std::string> extra = {}) {
    std::filesystem::path file = dir / ("script" + std::to_string(++runs) + ".txt");
    std::ofstream(file) << script;
    std::vector<std::string> args{"--headless", "--seed",     "7", "--json", "--data-dir", (dir / "data").string(),
                                  "--script",   file.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    ChildProcess child(args, dir / "out.json", dir / "err.log");
    ScriptResult r;
    // The output files are read only after this, when the process has ended or its two minutes are
    // up.
    r.status = child.Wait(120s);
    std::string out = ChildProcess::ReadFile(dir / "out.json");
    // Parsing without exceptions turns missing or broken output into a discarded value, so a
    // script that is meant to fail can still return its status and error text. Tests that need the
    // summary assert the status first.
    r.summary = nlohmann::json::parse(out, nullptr, false);
    r.err = ChildProcess::ReadFile(dir / "err.log");
    return r;
  }

  ScopedTempDir dir;
  int runs = 0;
};

// Fits only a save that has not seen the tutorial. On later starts the dialogs do not come, so
// those scripts press only StartButton.
constexpr const char* FIRST_START = R"(# the title, then the tutorial's two dialogs
press StartButton
press Ok
press Ok
)";

TEST_F(MenusTest, ARideFromTheTitleThroughSettingsAndBackWithMusicKeptOffForTheNextStart) {
  // A rider who never jumps is sure to meet an obstacle, so the ride ends in a crash and the
  // results screen is there for the next press.
  ScriptResult first = Play(std::string(FIRST_START) + R"(
press SettingsButton
press MusicToggle   # music off
back
press PlayButton
ride 120
press ResultsMenuButton
wait 1
)",
                            {"--autopilot", "never-jump"});
  ASSERT_EQ(first.status, 0) << first.err;
  const nlohmann::json& s = first.summary;
  // The list holds every screen in the order it was entered, so MainMenu appears again after each
  // return to it.
  EXPECT_EQ(s["screens"].get<Screens>(),
            (Screens{"Title", "MainMenu", "Settings", "MainMenu", "Loading", "Run", "Results", "MainMenu"}));
  EXPECT_EQ(s["screen"], "MainMenu");
  EXPECT_EQ(s["endedBy"], "crash");
  EXPECT_GT(s["distance"].get<int>(), 0);
  EXPECT_EQ(s["dialogs"].get<Screens>(), (Screens{"Welcome to Pelka", "Missions"}));
  EXPECT_FALSE(s["settings"]["music"].get<bool>());
  EXPECT_TRUE(s["settings"]["effects"].get<bool>());
  EXPECT_FALSE(s["settings"]["tutorial"].get<bool>());
  // The menu twice and the run once; the crash counted by its segment.
  EXPECT_EQ(s["analytics"]["GameStart"], 3);
  EXPECT_EQ(s["analytics"]["Segment Death"], 1);
  SaveSnapshot save = SaveSnapshot::Read(dir / "data" / "save.db");
  // Read from the database itself, so the switch is known to be stored and not just reported by
  // the process that changed it.
  EXPECT_EQ(save.Preference("BgmStatus"), 0);
  EXPECT_EQ(save.Preference("MenuTutorial_COMPLETED"), 1);
  std::ifstream events(dir / "data" / "analytics.jsonl");
  int lines = 0;
  for (std::string line; std::getline(events, line);) {
    // Each line must be a JSON object of its own; a line cut short makes parse throw and fails the
    // test.
    EXPECT_TRUE(nlohmann::json::parse(line).contains("event")) << line;
    ++lines;
  }
  EXPECT_GE(lines, 5);

  // The next start: the title again, no tutorial in the way, music still off.
  ScriptResult second = Play("press StartButton\npress PlayButton\nwait 2\n");
  ASSERT_EQ(second.status, 0) << second.err;
  // The tutorial's completed mark from the first run keeps its dialogs away.
  EXPECT_TRUE(second.summary["dialogs"].empty());
  EXPECT_FALSE(second.summary["settings"]["music"].get<bool>());
  EXPECT_EQ(second.summary["screen"], "Run");
}

TEST_F(MenusTest, TheBackKeyClosesTheDialogInFrontBeforeItLeavesAScreen) {
  ScriptResult first = Play(R"(press StartButton
back   # closes the first tutorial dialog; the second follows
back   # closes the second
back   # now the main menu asks before leaving
back   # and back closes the question
wait 1
)");
  ASSERT_EQ(first.status, 0) << first.err;
  // Four back presses meet three dialogs: two close the tutorial, the third opens the question and
  // the fourth closes it.
  EXPECT_EQ(first.summary["dialogs"].get<Screens>(), (Screens{"Welcome to Pelka", "Missions", "Leave Pelka?"}));
  EXPECT_EQ(first.summary["screens"].get<Screens>(), (Screens{"Title", "MainMenu", "QuitConfirm", "MainMenu"}));

  // With the tutorial done, the first back leaves Settings and the second brings up the question.
  // Answering Yes ends the game normally, with status 0.
  ScriptResult second = Play("press StartButton\npress SettingsButton\nback\nback\npress Yes\n");
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(second.summary["screens"].get<Screens>(),
            (Screens{"Title", "MainMenu", "Settings", "MainMenu", "QuitConfirm", "Quit"}));
}

TEST_F(MenusTest, LeavingARunFromThePauseScreenKeepsEveryGoalsProgress) {
  ScriptResult r = Play(std::string(FIRST_START) + R"(
press PlayButton
ride 5
back
press PauseQuitButton
wait 1
)",
                        {"--autopilot", "never-jump"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.summary["screens"].get<Screens>(), (Screens{"Title", "MainMenu", "Loading", "Run", "Pause", "MainMenu"}));
  int distance = r.summary["distance"].get<int>();
  // Makes the comparison with the stored goal mean something; a run that never got going would
  // match at zero.
  ASSERT_GT(distance, 10);
  // The save was empty before this run, so the goal's accumulated value must equal this one
  // distance.
  SaveSnapshot save = SaveSnapshot::Read(dir / "data" / "save.db");
  // The ride goal accumulates the distance of the run that was left; the other goals are stored too.
  EXPECT_EQ(save.Preference("m01_ride_g1"), distance);
  EXPECT_EQ(save.Preference("m01_jump_g1"), 0);
  EXPECT_EQ(save.Preference("m01_coins_g1"), r.summary["coinsCollected"].get<int>());
}

// The two extra spaces before the name take nothing from the limit: Anna, a space, Maria, a space
// and Kow make 4 + 1 + 5 + 1 + 3 = 14 characters.
TEST_F(MenusTest, TheRidersNameTypedIntoItsFormIsKeptTrimmedAndCutToTheLimit) {
  ScriptResult r = Play(std::string(FIRST_START) + R"(
press SettingsButton
press RiderNameButton
press RiderNameSaveButton   # nothing typed: only the status line answers
type   Anna Maria Kowalska-Nowak
press RiderNameSaveButton
wait 1
back
back
)");
  ASSERT_EQ(r.status, 0) << r.err;
  // RiderName is listed once and Settings follows it once, so the save press with nothing typed
  // did not leave the form.
  EXPECT_EQ(r.summary["screens"].get<Screens>(),
            (Screens{"Title", "MainMenu", "Settings", "RiderName", "Settings", "MainMenu"}));
  // The field keeps fourteen characters.
  EXPECT_EQ(r.summary["settings"]["riderName"], "Anna Maria Kow");

  // The next visit starts from the name kept, already at the limit: more typing is dropped.
  ScriptResult again = Play(R"(press StartButton
press SettingsButton
press RiderNameButton
type !
press RiderNameSaveButton
wait 1
)");
  ASSERT_EQ(again.status, 0) << again.err;
  // Had the exclamation mark been taken, the name would be fifteen characters long.
  EXPECT_EQ(again.summary["settings"]["riderName"], "Anna Maria Kow");
}

TEST_F(MenusTest, TypingWithNoFieldToTakeItFailsTheScript) {
  // Both dialogs are pressed away first, so the typing meets the bare main menu, which has no
  // field.
  ScriptResult r = Play("press StartButton\npress Ok\npress Ok\ntype Anna\n");
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.err.find("'type Anna' failed on screen MainMenu: no input field has the focus"), std::string::npos)
      << r.err;
}

TEST_F(MenusTest, AFailingCommandStopsTheScriptNamingTheCommandAndTheScreen) {
  // Each case pairs a script with the text its error must contain: the command as written and the
  // screen it failed on. The first has a further command after the failing one.
  const std::pair<const char*, const char*> cases[] = {
      {"press StartButton\npress NoSuchButton\npress PlayButton\n", "'press NoSuchButton' failed on screen MainMenu"},
      {"press PlayButton\n", "'press PlayButton' failed on screen Title"},
      {"ride 3\n", "'ride 3' failed on screen Title"},
  };
  for (auto [script, expected] : cases) {
    ScriptResult r = Play(script);
    EXPECT_EQ(r.status, 3) << script;
    EXPECT_NE(r.err.find(expected), std::string::npos) << r.err;
  }
  // A word that is no command gives status 2 and the script's line number, unlike the status 3 of
  // a known command that could not be carried out.
  ScriptResult bad = Play("jump high\n");
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find(":1: unknown command"), std::string::npos) << bad.err;
}

}  // namespace
