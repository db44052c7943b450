// libFuzzer target for the save loaders: the input's bytes become <data dir>/save.db, and the game's
// participants open, load, change and save it. Whatever the file is (ours, damaged, foreign, newer),
// opening must end in a load, a copy kept aside or a refusal, never in a crash, a hang or a leak.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/log.h"
#include "platform/storage/preferences.h"
#include "platform/storage/save_database.h"
#include "platform/storage/store_package.h"
#include "platform/storage/world_variable_store.h"

namespace {

namespace fs = std::filesystem;

// One directory for the whole fuzzing process, emptied before every input; in memory where it can be,
// since every save ends in a sync.
const fs::path& DataDir() {
  static const fs::path dir = [] {
    std::error_code ec;
    fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "pelka-save-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return fs::path(pattern);
  }();
  return dir;
}

void WriteSave(const std::uint8_t* data, std::size_t size) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(DataDir())) fs::remove_all(entry.path(), ec);
  std::ofstream out(DataDir() / SaveDatabase::FILE_NAME, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    Log::SetLevel(Log::Level::Off);
    return true;
  }();
  (void)quiet;
  WriteSave(data, size);

  SaveDatabase database;
  Preferences preferences;
  WorldVariableStore variables;
  StorePackage store;
  variables.Add({.name = "coins", .persistence = WorldVariablePersistence::KeepFromPrevious});
  variables.Add(
      {.name = "Stars", .persistence = WorldVariablePersistence::KeepFromPrevious, .hasMaximum = true, .maximum = 300});
  database.Register(preferences);
  database.Register(variables);
  database.Register(store);
  try {
    database.Open(DataDir());
  } catch (const SaveRefusedError&) {
    return 0;  // newer than this build: left alone
  }
  // Whatever loaded is played with and saved again.
  preferences.SetInt("CurrentLevel", preferences.GetInt("CurrentLevel") + 1);
  if (WorldVariable* coins = variables.Find("coins")) coins->SetDirect(coins->Value() / 2 + 1);
  store.IncreaseFunds("gems", 3);
  database.Flush();
  database.Close();
  return 0;
}
