// The game against other users of its save: a second game on the same data directory, another program
// holding the file's lock, a read-only save or directory, a foreign or newer database, counters at the
// top of their range. Each is run as the real executable.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "platform/storage/data_dir_lock.h"
#include "platform/storage/save_schema.h"
#include "tests/e2e/child_process.h"
#include "tests/e2e/save_snapshot.h"
#include "tests/platform/save_test_support.h"
#include "tests/platform/scoped_temp_dir.h"

namespace {

// The coins the shipped missions of these ids pay.
int64_t RewardsOf(const nlohmann::json& ids) {
  std::ifstream in(std::filesystem::path(PELKA_SOURCE_DIR) / "content/missions.json");
  nlohmann::json content = nlohmann::json::parse(in, nullptr, true, true);
  int64_t sum = 0;
  for (const auto& level : content["levels"])
    for (const auto& m : level["missionsThisLevel"])
      for (const auto& id : ids)
        if (m["ID"] == id) sum += m["coinReward"].get<int64_t>();
  return sum;
}

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto RUN_LIMIT = 60s;
constexpr int REFUSED_STATUS = 2;
constexpr int SAVE_FAILED_STATUS = 1;

struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
  nlohmann::json Summary() const { return nlohmann::json::parse(out, nullptr, false); }
};

std::vector<std::string> RunArgs(const fs::path& data, const char* seconds, const char* seed = "5") {
  return {"--headless", "--seed", seed, "--seconds", seconds, "--json", "--data-dir", data.string()};
}

RunResult Finish(ChildProcess& child, const fs::path& out, const fs::path& err) {
  RunResult r;
  r.status = child.Wait(RUN_LIMIT);
  r.out = ChildProcess::ReadFile(out);
  r.err = ChildProcess::ReadFile(err);
  return r;
}

RunResult RunGame(const ScopedTempDir& dir, const std::vector<std::string>& args,
                  const std::vector<std::string>& launcher = {}) {
  ChildProcess child(args, dir / "out.json", dir / "err.log", launcher);
  return Finish(child, dir / "out.json", dir / "err.log");
}

int64_t SavedCoins(const fs::path& data) { return SaveSnapshot::Read(data / "save.db").Variable("coins").value_or(-1); }

// A save made by a short normal run, with its coins set to `coins`.
void MakeSave(const ScopedTempDir& dir, const fs::path& data, int64_t coins) {
  RunResult r = RunGame(dir, RunArgs(data, "5"));
  ASSERT_EQ(r.status, 0) << r.err;
  RawConnection save(data / "save.db");
  ASSERT_TRUE(save.Exec("INSERT OR REPLACE INTO world_variables VALUES ('coins', " + std::to_string(coins) + ", " +
                        std::to_string(coins) + ")"));
  ASSERT_TRUE(save.Exec("INSERT OR REPLACE INTO store_funds VALUES ('coins', " + std::to_string(coins) + ")"));
}

// A data directory of its own for each test.
class SaveOwnership : public ::testing::Test {
 protected:
  ScopedTempDir dir;
  fs::path data = dir / "data";
};

// Takes the directory for a moment when nobody holds it.
bool IsHeld(const fs::path& data) {
  DataDirLock probe;
  std::string problem;
  return probe.Acquire(data, problem) == DataDirLock::Result::Busy;
}

// The first game holds the directory (frozen mid-run, to be sure of it) while a second one starts: the
// second is turned away at once and touches nothing; the first saves all it played.
TEST_F(SaveOwnership, ASecondGameOnTheSameDataDirectoryIsRefusedAndTheFirstKeepsItsProgress) {
  MakeSave(dir, data, 48);
  if (HasFatalFailure()) return;

  ASSERT_FALSE(fs::exists(data / "save.db-shm"));
  ChildProcess first(RunArgs(data, "300", "11"), dir / "first.json", dir / "first.log");
  // Its -shm appears once it has opened the save, and it takes the directory before that. (Probing the
  // lock itself here could take it for a moment and turn the first game away.)
  auto deadline = std::chrono::steady_clock::now() + RUN_LIMIT;
  while (!fs::exists(data / "save.db-shm") && first.Running() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(1ms);
  first.Pause();
  ASSERT_TRUE(first.Running()) << ChildProcess::ReadFile(dir / "first.log");
  ASSERT_TRUE(IsHeld(data));

  std::string before = ScopedTempDir::ReadBytes(data / "save.db");
  RunResult second = RunGame(dir, RunArgs(data, "300", "12"));
  EXPECT_EQ(second.status, REFUSED_STATUS) << second.err;
  EXPECT_TRUE(second.out.empty()) << second.out;
  EXPECT_NE(second.err.find("in use by another Pelka"), std::string::npos) << second.err;
  EXPECT_NE(second.err.find(data.string()), std::string::npos) << second.err;
  EXPECT_TRUE(ScopedTempDir::ReadBytes(data / "save.db") == before) << "the refused game wrote to the save";
  // The windowed game is turned away the same way (a screenshot run draws offscreen without a display).
  RunResult windowed =
      RunGame(dir, {"--screenshot", (dir / "shot.png").string(), "--frames", "30", "--data-dir", data.string()});
  EXPECT_EQ(windowed.status, REFUSED_STATUS) << windowed.err;
  EXPECT_NE(windowed.err.find("in use by another Pelka"), std::string::npos) << windowed.err;
  EXPECT_FALSE(fs::exists(dir / "shot.png"));

  first.Resume();
  RunResult firstResult = Finish(first, dir / "first.json", dir / "first.log");
  ASSERT_EQ(firstResult.status, 0) << firstResult.err;
  nlohmann::json summary = firstResult.Summary();
  ASSERT_GT(summary["coinsCollected"].get<int64_t>(), 0);
  EXPECT_EQ(summary["coins"].get<int64_t>(),
            48 + summary["coinsCollected"].get<int64_t>() + RewardsOf(summary["missionsCompleted"]));
  EXPECT_EQ(SavedCoins(data), summary["coins"].get<int64_t>());

  // The directory is free again once the first has ended.
  RunResult third = RunGame(dir, RunArgs(data, "30", "13"));
  ASSERT_EQ(third.status, 0) << third.err;
  nlohmann::json thirdSummary = third.Summary();
  EXPECT_EQ(SavedCoins(data), summary["coins"].get<int64_t>() + thirdSummary["coinsCollected"].get<int64_t>() +
                                  RewardsOf(thirdSummary["missionsCompleted"]));
}

// Another program holds the save's write lock for the whole run: the game plays on, says once that it
// waits, and at the end says plainly that what was played is lost, with a failing status.
TEST_F(SaveOwnership, ASaveLockedByAnotherProgramIsSaidOnceAndTheLossPlainlyAtTheEnd) {
  MakeSave(dir, data, 48);
  if (HasFatalFailure()) return;
  RawConnection other(data / "save.db");
  ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE"));

  RunResult r = RunGame(dir, RunArgs(data, "30"));
  EXPECT_EQ(r.status, SAVE_FAILED_STATUS) << r.err;
  nlohmann::json summary = r.Summary();
  ASSERT_TRUE(summary.is_object()) << r.out;
  EXPECT_EQ(summary["save"], "failed");
  EXPECT_EQ(ChildProcess::LinesWith(r.err, "locked by another program").size(), 1u) << r.err;
  std::vector<std::string> errors = ChildProcess::LinesWith(r.err, "[error]");
  ASSERT_EQ(errors.size(), 1u) << r.err;
  EXPECT_NE(errors[0].find("could not be written"), std::string::npos) << errors[0];
  EXPECT_EQ(r.err.find("kept for the next save"), std::string::npos) << r.err;

  ASSERT_TRUE(other.Exec("ROLLBACK"));
  EXPECT_EQ(SavedCoins(data), 48);
  EXPECT_EQ(SaveSnapshot::Read(data / "save.db").integrity, "ok");
}

class ReadOnlySave : public SaveOwnership, public ::testing::WithParamInterface<ReadOnlyCase> {};

// Root ignores permissions, so a root test runs the game as "nobody".
std::vector<std::string> UnprivilegedLauncher() {
  if (geteuid() != 0) return {};
  return {"/usr/bin/setpriv", "--reuid", "65534", "--regid", "65534", "--clear-groups"};
}

TEST_P(ReadOnlySave, IsLoadedTheLossIsSaidOnceAndNothingIsWritten) {
  if (geteuid() == 0 && !fs::exists("/usr/bin/setpriv")) GTEST_SKIP() << "no setpriv to run the game unprivileged";
  MakeSave(dir, data, 480);
  if (HasFatalFailure()) return;
  {
    RawConnection fold(data / "save.db");  // the last connection to close folds the WAL in and removes it
  }
  std::string before = ScopedTempDir::ReadBytes(data / "save.db");
  fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  fs::permissions(data / "save.db", GetParam().file);
  fs::permissions(data, GetParam().directory);

  ChildProcess child(RunArgs(data, "30"), dir / "out.json", dir / "err.log", UnprivilegedLauncher());
  RunResult r = Finish(child, dir / "out.json", dir / "err.log");
  fs::permissions(data, fs::perms::owner_all);

  ASSERT_EQ(r.status, 0) << r.err;
  nlohmann::json summary = r.Summary();
  EXPECT_EQ(summary["save"], "read-only");
  EXPECT_GT(summary["coinsCollected"].get<int>(), 0);
  EXPECT_EQ(summary["coins"].get<int64_t>(),
            480 + summary["coinsCollected"].get<int64_t>() + RewardsOf(summary["missionsCompleted"]))
      << "the saved coins were loaded";
  std::vector<std::string> errors = ChildProcess::LinesWith(r.err, "[error]");
  ASSERT_EQ(errors.size(), 1u) << r.err;
  EXPECT_NE(errors[0].find("will not be saved"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(GetParam().name), std::string::npos) << errors[0];
  EXPECT_TRUE(ChildProcess::LinesWith(r.err, "[warning]").empty()) << r.err;
  EXPECT_TRUE(ScopedTempDir::ReadBytes(data / "save.db") == before);
}

INSTANTIATE_TEST_SUITE_P(Permissions, ReadOnlySave, ::testing::ValuesIn(READ_ONLY_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// A database of some other program where the save should be: kept aside, and every later save works.
TEST_F(SaveOwnership, AForeignDatabaseIsKeptAsideAndTheFreshSaveKeepsWorking) {
  fs::create_directories(data);
  ScopedTempDir::WriteBytes(data / "save.db", "");  // RawConnection opens only what exists
  {
    RawConnection foreign(data / "save.db");
    ASSERT_TRUE(
        foreign.Exec("CREATE TABLE accounts (id INTEGER PRIMARY KEY, owner TEXT); "
                     "INSERT INTO accounts VALUES (1, 'someone else')"));
  }
  std::string before = ScopedTempDir::ReadBytes(data / "save.db");

  RunResult r = RunGame(dir, RunArgs(data, "300"));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.Summary()["save"], "saved");
  std::vector<std::string> errors = ChildProcess::LinesWith(r.err, "[error]");
  ASSERT_EQ(errors.size(), 1u) << r.err;
  EXPECT_NE(errors[0].find("is not a Pelka save"), std::string::npos) << errors[0];
  std::vector<fs::path> kept;
  for (const auto& entry : fs::directory_iterator(data))
    if (entry.path().filename().string().find(".foreign-") != std::string::npos) kept.push_back(entry.path());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(ScopedTempDir::ReadBytes(kept[0]) == before);
  EXPECT_EQ(SavedCoins(data), r.Summary()["coins"].get<int64_t>());
}

TEST_F(SaveOwnership, ASaveOfANewerBuildIsRefusedAndLeftUntouched) {
  MakeSave(dir, data, 48);
  if (HasFatalFailure()) return;
  {
    RawConnection save(data / "save.db");
    ASSERT_TRUE(save.Exec("PRAGMA user_version = " + std::to_string(SaveSchema::VERSION + 1)));
  }
  std::string before = ScopedTempDir::ReadBytes(data / "save.db");
  RunResult r = RunGame(dir, RunArgs(data, "30"));
  EXPECT_EQ(r.status, REFUSED_STATUS) << r.err;
  EXPECT_TRUE(r.out.empty()) << r.out;
  EXPECT_NE(r.err.find("newer Pelka"), std::string::npos) << r.err;
  EXPECT_TRUE(ScopedTempDir::ReadBytes(data / "save.db") == before);
}

// A save written before saves carried a version (by the game as it was then; the first layout) is
// played on: all of it loads, the run adds to it, and it is stamped as version 1.

TEST_F(SaveOwnership, ASaveWrittenBeforeVersionsLoadsAndIsStampedAsVersion1) {
  fs::create_directories(data);
  fs::copy_file(fs::path(PELKA_SOURCE_DIR) / "tests/e2e/saves/version_1.db", data / "save.db");
  SaveSnapshot before = SaveSnapshot::Read(data / "save.db");
  ASSERT_EQ(before.integrity, "ok");
  ASSERT_GT(before.Variable("coins").value_or(0), 0);
  ASSERT_FALSE(before.CompletedMarkers().empty());

  RunResult r = RunGame(dir, RunArgs(data, "30"));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(ChildProcess::LinesWith(r.err, "[error]").empty()) << r.err;
  EXPECT_TRUE(ChildProcess::LinesWith(r.err, "[warning]").empty()) << r.err;
  nlohmann::json summary = r.Summary();
  EXPECT_EQ(summary["coins"].get<int64_t>(), *before.Variable("coins") + summary["coinsCollected"].get<int64_t>() +
                                                 RewardsOf(summary["missionsCompleted"]));
  EXPECT_EQ(summary["missionLevel"]["start"]["index"].get<int64_t>(), before.Preference("CurrentLevel").value_or(-1));

  SaveSnapshot after = SaveSnapshot::Read(data / "save.db");
  EXPECT_EQ(after.Variable("coins"), summary["coins"].get<int64_t>());
  for (const std::string& key : before.CompletedMarkers())
    EXPECT_EQ(after.Preference(key), SaveSnapshot::COMPLETED) << key;
  RawConnection save(data / "save.db");
  EXPECT_EQ(save.Text("PRAGMA application_id"), std::to_string(SaveSchema::APPLICATION_ID));
  EXPECT_EQ(save.Text("PRAGMA user_version"), "1");
}

// Coins at the top of the int range stay there: collecting more never wraps them round to a few.
TEST_F(SaveOwnership, CoinsNearTheTopOfTheRangeStopThereInPlayAndInTheSave) {
  constexpr int64_t MAX = std::numeric_limits<int>::max();
  MakeSave(dir, data, MAX - 7);
  if (HasFatalFailure()) return;
  RunResult r = RunGame(dir, RunArgs(data, "300"));
  ASSERT_EQ(r.status, 0) << r.err;
  nlohmann::json summary = r.Summary();
  ASSERT_GT(summary["coinsCollected"].get<int64_t>(), 7);
  EXPECT_EQ(summary["coins"].get<int64_t>(), MAX);
  EXPECT_EQ(SavedCoins(data), MAX);
}

}  // namespace
