// What a save file is: one of ours (stamped, or written before versions were stamped), a fresh one,
// one of a newer build (refused, untouched) or a foreign database (kept aside, a fresh save instead).
#include "platform/storage/save_schema.h"

#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/storage/preferences.h"
#include "platform/storage/save_database.h"
#include "platform/storage/store_package.h"
#include "platform/storage/world_variable_store.h"
#include "tests/platform/save_test_support.h"
#include "tests/platform/scoped_temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Builds the file through plain SQLite, so its layout and stamps are exactly what the SQL says and
// no SaveDatabase code has touched it. An ASSERT that fails in here ends this helper only, not the
// test that called it.
void WriteWithSql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  // Closing the last connection moves what is still in the write-ahead log into the main file. The
  // tests read or compare save.db on its own, so the content has to be in it by now.
  sqlite3_close(db);
}

// The game's own participants, as the engine registers them.
struct SaveUnderTest {
  // Members are destroyed in reverse order, so the three participants go while the database they
  // are registered with still exists. Keep the database first.
  SaveDatabase database;
  Preferences preferences;
  WorldVariableStore variables;
  StorePackage store;
  SaveUnderTest() {
    database.Register(preferences);
    database.Register(variables);
    database.Register(store);
  }
};

// Version 1 as the game wrote it before saves carried a version: these tables, no stamp.
const char* const UNVERSIONED_VERSION_1 =
    "PRAGMA journal_mode=WAL;"
    "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);"
    "CREATE TABLE world_variables (name TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL, float_value REAL);"
    "CREATE TABLE store_funds (currency TEXT PRIMARY KEY, amount INTEGER NOT NULL);"
    "INSERT INTO preferences VALUES ('CurrentLevel', 'int', 3), ('SfxStatus', 'string', 'off');"
    "INSERT INTO world_variables VALUES ('coins', 48, 48.0);"
    "INSERT INTO store_funds VALUES ('coins', 48), ('gems', 5);";

TEST(SaveSchema, AnUnversionedSaveOfTheFirstLayoutLoadsAndIsStampedAsVersion1) {
  ScopedTempDir dir;
  WriteWithSql(dir / "save.db", UNVERSIONED_VERSION_1);
  {
    // The block destroys the whole save before the raw connection looks at the file.
    SaveUnderTest save;
    LogCapture capture;
    ASSERT_TRUE(save.database.Open(dir.Path()));
    EXPECT_TRUE(save.database.IsWritable());
    EXPECT_TRUE(save.database.KeptAsidePath().empty());
    // Taking over an unstamped save is a normal event: it may not log a single line.
    EXPECT_EQ(capture.Lines().size(), 0u) << ::testing::PrintToString(capture.Lines());
    EXPECT_EQ(save.preferences.GetInt("CurrentLevel"), 3);
    EXPECT_EQ(save.preferences.GetString("SfxStatus"), "off");
    // The table holds 'gems' in lower case, so this also checks that the case of a currency name
    // does not matter.
    EXPECT_EQ(save.store.GetFunds("Gems"), 5);
    // No Tick follows, yet 60 is expected in the file below: destroying the save has to write what
    // is still pending.
    save.store.SetFunds("coins", 60);
  }
  RawConnection reader(dir / "save.db");
  EXPECT_EQ(reader.Text("PRAGMA application_id"), std::to_string(SaveSchema::APPLICATION_ID));
  EXPECT_EQ(reader.Text("PRAGMA user_version"), std::to_string(SaveSchema::VERSION));
  EXPECT_EQ(reader.Text("SELECT amount FROM store_funds WHERE currency = 'coins'"), "60");

  SaveUnderTest again;  // a stamped save of this version
  ASSERT_TRUE(again.database.Open(dir.Path()));
  EXPECT_EQ(again.store.GetFunds("coins"), 60);
  EXPECT_EQ(again.preferences.GetInt("CurrentLevel"), 3);
}

TEST(SaveSchema, AFreshSaveIsStampedWithTheIdAndVersion) {
  ScopedTempDir dir;
  {
    SaveUnderTest save;
    ASSERT_TRUE(save.database.Open(dir.Path()));
  }
  RawConnection reader(dir / "save.db");
  EXPECT_EQ(reader.Text("PRAGMA application_id"), std::to_string(SaveSchema::APPLICATION_ID));
  EXPECT_EQ(reader.Text("PRAGMA user_version"), std::to_string(SaveSchema::VERSION));
}

TEST(SaveSchema, ASaveOfANewerVersionIsRefusedAndLeftUntouched) {
  ScopedTempDir dir;
  // Our own tables and id, with a version one above the current one, so the version alone is the
  // reason to refuse it.
  WriteWithSql(dir / "save.db", std::string(UNVERSIONED_VERSION_1) +
                                    "PRAGMA application_id = " + std::to_string(SaveSchema::APPLICATION_ID) +
                                    "; PRAGMA user_version = " + std::to_string(SaveSchema::VERSION + 1) + ";");
  std::string before = ScopedTempDir::ReadBytes(dir / "save.db");
  SaveUnderTest save;
  try {
    save.database.Open(dir.Path());
    // Open has to throw. Returning normally, even with false, ends up here and fails the test.
    FAIL() << "a newer save was opened";
  } catch (const SaveRefusedError& e) {
    EXPECT_NE(std::string(e.what()).find("newer"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(save.database.IsOpen());
  // Compared inside EXPECT_TRUE so that a difference does not print two whole binary files.
  EXPECT_TRUE(ScopedTempDir::ReadBytes(dir / "save.db") == before);
  // A file kept aside has ".db." in its name, as in save.db.foreign-..., while save.db and
  // save.db-wal do not.
  for (const auto& entry : fs::directory_iterator(dir.Path()))
    EXPECT_EQ(entry.path().filename().string().find(".db."), std::string::npos) << "nothing was kept aside";
  EXPECT_EQ(save.store.GetFunds("coins"), 0) << "nothing of it was loaded";
}

// One foreign file: the SQL that builds it, and a name that becomes the end of the test's name, so
// it must be unique and made of letters, digits or underscores.
struct ForeignCase {
  const char* name;
  const char* sql;
};

class ForeignSave : public ::testing::TestWithParam<ForeignCase> {};

TEST_P(ForeignSave, IsKeptAsideUnchangedAndAFreshSaveWorks) {
  ScopedTempDir dir;
  WriteWithSql(dir / "save.db", GetParam().sql);
  std::string before = ScopedTempDir::ReadBytes(dir / "save.db");

  {
    SaveUnderTest save;
    LogCapture capture;
    ASSERT_TRUE(save.database.Open(dir.Path()));
    fs::path kept = save.database.KeptAsidePath();
    ASSERT_FALSE(kept.empty());
    // Eight digits, six digits and, optionally, a further number after the word foreign.
    EXPECT_TRUE(std::regex_match(kept.filename().string(), std::regex(R"(save\.db\.foreign-\d{8}-\d{6}(-\d+)?)")))
        << kept;
    EXPECT_TRUE(ScopedTempDir::ReadBytes(kept) == before);
    // Exactly one error is logged, and it has to name the kept file so that it can be found again.
    ASSERT_EQ(capture.Count(Log::Level::Error), 1u) << ::testing::PrintToString(capture.Lines());
    EXPECT_TRUE(capture.Contains("is not a Pelka save"));
    EXPECT_TRUE(capture.Contains(kept.string()));

    save.store.SetFunds("coins", 12);
    // Five seconds of ticks give the database time to save by itself; nothing may be pending
    // afterwards.
    for (int second = 0; second < 5; ++second) save.database.Tick(1.0f);
    EXPECT_FALSE(save.database.IsDirty());
    EXPECT_EQ(capture.Count(Log::Level::Error), 1u) << "every save works on the fresh file";
  }
  // The second run finds the fresh save left by the first: nothing is kept aside again and the 12
  // coins are back.
  SaveUnderTest again;
  ASSERT_TRUE(again.database.Open(dir.Path()));
  EXPECT_TRUE(again.database.KeptAsidePath().empty());
  EXPECT_EQ(again.store.GetFunds("coins"), 12);
}

// Each case is foreign for another reason: the id, the tables, the columns, or a version without
// our id. The last one matters because user_version 7 alone must lead to a file kept aside, not to
// the refusal a newer save of ours gets.
INSTANTIATE_TEST_SUITE_P(
    Files, ForeignSave,
    ::testing::Values(
        ForeignCase{"AnotherApplicationsId",
                    "PRAGMA application_id = 1234; CREATE TABLE store_funds (currency, amount);"},
        ForeignCase{"UnknownTables", "CREATE TABLE accounts (id INTEGER PRIMARY KEY, owner TEXT, balance REAL);"},
        ForeignCase{
            "OurTableNameOtherColumns",
            "CREATE TABLE preferences (id INTEGER PRIMARY KEY, blob BLOB); INSERT INTO preferences VALUES (1, x'00');"},
        ForeignCase{
            "StampedButMissingAColumn",
            "PRAGMA application_id = 1347177281; PRAGMA user_version = 1; CREATE TABLE store_funds (currency TEXT);"},
        ForeignCase{"AnotherApplicationsVersion", "PRAGMA user_version = 7; CREATE TABLE notes (body TEXT);"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
