// Headless runs sharing one save are killed (SIGKILL) at random moments; the save must stay sound and
// keep everything committed before each kill, and the next run must start normally.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/e2e/child_process.h"
#include "tests/e2e/save_snapshot.h"
#include "tests/platform/scoped_temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int MIN_KILLS = 50;
// Enough kills are usually reached well within this; it only bounds a slow machine.
constexpr auto TIME_BUDGET = 50s;
// Most kills land while the game plays (and commits every second of game time, hundreds of times a
// second headless); one in EARLY_KILL_EVERY lands while it starts up and opens the save.
constexpr int MAX_PLAY_BEFORE_KILL_MS = 250;
constexpr int EARLY_KILL_EVERY = 5;
// A steady but fallible rider: her run ends (and marks its missions) within a few minutes of game time.
const char* const WHOLE_RUN_SKILL = "0.7";
const char* const WHOLE_RUN_SECONDS = "900";
constexpr int WHOLE_RUN_TRIES = 5;
// Counters that only grow headless: nothing is bought and no continue is taken.
const char* const GROWING_VARIABLES[] = {"coins", "gems", "stars"};
const char* const LEVEL_KEY = "CurrentLevel";

// How long a run takes from its start to its first frames: a run of next to no game time, timed.
std::chrono::milliseconds StartUpTime(const std::vector<std::string>& args, const fs::path& out, const fs::path& err) {
  auto started = std::chrono::steady_clock::now();
  ChildProcess child(args, out, err);
  child.Wait(60s);
  auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  return std::max(took, std::chrono::milliseconds(1));
}

std::vector<std::string> RunArgs(uint64_t seed, const fs::path& data, const char* seconds) {
  return {"--headless", "--seed", std::to_string(seed), "--seconds", seconds, "--json", "--data-dir", data.string()};
}

// The preference keys of the endless level's missions and goals.
std::set<std::string> EndlessMarkers() {
  std::ifstream file(PELKA_CONTENT_DIR "/missions.json");
  nlohmann::json missions = nlohmann::json::parse(file);
  std::set<std::string> keys;
  for (const auto& mission : missions.at("endlessLevel").at("missionsThisLevel")) {
    keys.insert(mission.at("ID").get<std::string>());
    for (const auto& goal : mission.at("missionGoals")) keys.insert(goal.at("ID").get<std::string>());
  }
  return keys;
}

// Everything in `earlier` that must survive into `later`.
void ExpectKept(const SaveSnapshot& later, const SaveSnapshot& earlier, const std::string& when) {
  SCOPED_TRACE(when);
  for (const char* name : GROWING_VARIABLES) {
    std::optional<int64_t> before = earlier.Variable(name);
    if (!before) continue;
    std::optional<int64_t> after = later.Variable(name);
    ASSERT_TRUE(after.has_value()) << name << " disappeared";
    EXPECT_GE(*after, *before) << name << " went down";
  }
  // Finishing the endless level takes its missions up afresh: their marks may go, with the level up.
  static const std::set<std::string> endless = EndlessMarkers();
  bool levelRose = later.Preference(LEVEL_KEY).value_or(0) > earlier.Preference(LEVEL_KEY).value_or(0);
  for (const std::string& key : earlier.CompletedMarkers()) {
    if (levelRose && endless.count(key)) continue;
    EXPECT_EQ(later.Preference(key), SaveSnapshot::COMPLETED) << "completion of " << key << " was lost";
  }
  if (std::optional<int64_t> level = earlier.Preference(LEVEL_KEY)) {
    ASSERT_TRUE(later.Preference(LEVEL_KEY).has_value()) << "the level was lost";
    EXPECT_GE(*later.Preference(LEVEL_KEY), *level) << "the level went back";
  }
  for (const auto& [table, keys] : earlier.storeKeys) {
    auto found = later.storeKeys.find(table);
    ASSERT_NE(found, later.storeKeys.end()) << table << " disappeared";
    for (const std::string& key : keys) EXPECT_TRUE(found->second.count(key)) << table << " lost " << key;
  }
}

void ExpectSaveKeptClean(const std::string& log, const std::string& run) {
  EXPECT_EQ(log.find("damaged"), std::string::npos) << run << " found a damaged save:\n" << log;
  EXPECT_EQ(log.find("Saving failed"), std::string::npos) << run << " could not save:\n" << log;
}

bool AnyKeptAside(const fs::path& dir) {
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
  return false;
}

TEST(CrashSafetyTest, KilledRunsKeepEverythingCommittedAndTheNextRunStartsNormally) {
  ScopedTempDir dir;
  fs::path data = dir / "data";
  fs::path save = data / "save.db";
  fs::path out = dir / "out.json", err = dir / "err.log";
  std::mt19937_64 rng(20261223);
  // Whole runs first, until one has ended with missions done (they are marked when a run ends): a save
  // with coins and completions for the kills to threaten.
  SaveSnapshot committed;  // the save as the last run left it
  for (int i = 0; i < WHOLE_RUN_TRIES && committed.CompletedMarkers().empty(); ++i) {
    std::vector<std::string> args = RunArgs(rng(), data, WHOLE_RUN_SECONDS);
    args.insert(args.end(), {"--skill", WHOLE_RUN_SKILL});
    ChildProcess whole(args, out, err);
    ASSERT_EQ(whole.Wait(120s), 0) << ChildProcess::ReadFile(err);
    committed = SaveSnapshot::Read(save);
    ASSERT_EQ(committed.integrity, "ok");
  }
  ASSERT_FALSE(committed.CompletedMarkers().empty()) << "no run completed a mission";
  ASSERT_GT(committed.Variable("coins").value_or(0), 0);
  // Kill moments scale with the start-up time, so a slow (sanitized, loaded) machine still gets its
  // kills while the game plays.
  auto startUp = StartUpTime(RunArgs(rng(), data, "0.05"), out, err);
  std::uniform_int_distribution<long> earlyDelay(0, startUp.count());
  std::uniform_int_distribution<long> playDelay(startUp.count(), startUp.count() + MAX_PLAY_BEFORE_KILL_MS);

  int kills = 0, runs = 0, withProgress = 0;
  auto started = std::chrono::steady_clock::now();
  while (kills < MIN_KILLS && std::chrono::steady_clock::now() - started < TIME_BUDGET) {
    std::string run = "run " + std::to_string(++runs);
    ChildProcess child(RunArgs(rng(), data, "100000"), out, err);
    ASSERT_TRUE(child.started()) << "cannot start " << PELKA_BINARY;
    long delay = runs % EARLY_KILL_EVERY == 0 ? earlyDelay(rng) : playDelay(rng);
    bool running = child.RunFor(std::chrono::milliseconds(delay));
    // What it has committed by now; a reader never blocks its writes.
    SaveSnapshot beforeKill = running ? SaveSnapshot::Read(save) : SaveSnapshot{};
    if (running && child.Running()) {
      child.Kill();
      ++kills;
    } else {
      EXPECT_EQ(child.status(), 0) << run << " ended on its own but failed:\n" << ChildProcess::ReadFile(err);
    }
    ExpectSaveKeptClean(ChildProcess::ReadFile(err), run);

    SaveSnapshot after = SaveSnapshot::Read(save);
    ASSERT_EQ(after.integrity, "ok") << "after " << run;
    ExpectKept(after, committed, "the run before " + run);
    if (beforeKill.exists) ExpectKept(after, beforeKill, "committed during " + run);
    if (after.variables != committed.variables || after.preferences != committed.preferences) ++withProgress;
    committed = after;
    if (HasFatalFailure()) return;
  }
  RecordProperty("kills", kills);
  RecordProperty("runs", runs);
  RecordProperty("runsThatSaved", withProgress);
  RecordProperty("coins", std::to_string(committed.Variable("coins").value_or(0)));
  RecordProperty("completedMarkers", static_cast<int>(committed.CompletedMarkers().size()));
  EXPECT_GE(kills, MIN_KILLS) << "only " << kills << " kills in " << runs << " runs within the time budget";
  // Most kills must land after the run has saved something, or the test proves little.
  EXPECT_GE(withProgress, kills / 2);

  ChildProcess last(RunArgs(rng(), data, "20"), out, err);
  ASSERT_EQ(last.Wait(60s), 0) << ChildProcess::ReadFile(err);
  std::string log = ChildProcess::ReadFile(err);
  EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
  nlohmann::json summary = nlohmann::json::parse(ChildProcess::ReadFile(out));
  EXPECT_GE(summary["coins"].get<int64_t>(), committed.Variable("coins").value_or(0));
  SaveSnapshot lastSave = SaveSnapshot::Read(save);
  EXPECT_EQ(lastSave.integrity, "ok");
  ExpectKept(lastSave, committed, "the last, normal run");
  EXPECT_FALSE(AnyKeptAside(data)) << "a save file was set aside as damaged";
}

}  // namespace
