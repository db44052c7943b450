// What a save costs the frame that makes it: a background flush of a few changed preferences, on a
// free file and on one whose write lock another program holds (which must cost next to nothing).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/save_database.h"

namespace {

namespace fs = std::filesystem;

struct BenchSave {
  fs::path dir;
  SaveDatabase database;
  Preferences preferences;
  BenchSave() {
    std::string pattern = (fs::temp_directory_path() / "pelka-bench-save-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir = pattern;
    database.Register(preferences);
    database.Open(dir);
  }
  ~BenchSave() {
    database.Close();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  void Change(int value) {
    preferences.SetInt("CurrentLevel", value);
    preferences.SetInt("EventsUntilPrompt", value + 1);
  }
};

void BM_SaveFlush(benchmark::State& state) {
  BenchSave save;
  int value = 0;
  for (auto _ : state) {
    save.Change(++value);
    benchmark::DoNotOptimize(save.database.Flush());
  }
}
BENCHMARK(BM_SaveFlush)->Unit(benchmark::kMicrosecond);

void BM_SaveFlushWhileLocked(benchmark::State& state) {
  BenchSave save;
  sqlite3* other = nullptr;
  sqlite3_open_v2(save.database.FilePath().c_str(), &other, SQLITE_OPEN_READWRITE, nullptr);
  if (sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_close(other);
    return state.SkipWithError("cannot hold the lock");
  }
  Log::Level level = Log::GetLevel();
  Log::SetLevel(Log::Level::Off);
  int value = 0;
  for (auto _ : state) {
    save.Change(++value);
    benchmark::DoNotOptimize(save.database.Flush());
  }
  Log::SetLevel(level);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
}
BENCHMARK(BM_SaveFlushWhileLocked)->Unit(benchmark::kMicrosecond);

}  // namespace
