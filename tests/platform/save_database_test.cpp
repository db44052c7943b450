/*
 * Takes a SQLite-backed save file through opening, loading, periodic and explicit flushing and
 * closing, and through ways in which these fail. A participant is loaded once it is registered and
 * the file is open, and its changes stay dirty until a flush commits the pending changes of the
 * registered participants in one transaction. Results are checked from outside: through a
 * RawConnection on the same file, by comparing raw bytes, or by counting captured log lines. The
 * damage tests put a broken file in place, open it and expect the old bytes kept aside next to a
 * fresh save. With a locked or unwritable file, play goes on from memory.
 */
#include "platform/storage/save_database.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <regex>
#include <thread>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "tests/platform/save_test_support.h"
#include "tests/platform/scoped_temp_dir.h"

namespace fs = std::filesystem;

namespace {

// A real save file of several pages, so that cutting it leaves a broken page structure.
std::string MakeRealDatabaseBytes(const fs::path& dir) {
  {
    SaveDatabase database;
    TestParticipant participant;
    database.Register(participant);
    EXPECT_TRUE(database.Open(dir));
    for (int i = 0; i < 2000; ++i) participant.Set("key number " + std::to_string(i), i);
    EXPECT_TRUE(database.Flush());
    // The caller gets save.db alone, so the rows must have left the WAL before the bytes are read;
    // closing the last connection moves them over.
    database.Close();
  }
  std::string bytes = ScopedTempDir::ReadBytes(dir / SaveDatabase::FILE_NAME);
  // Leaves the name free, so the caller can put its own broken version there.
  fs::remove(dir / SaveDatabase::FILE_NAME);
  return bytes;
}

TEST(SaveDatabase, OpenCreatesTheDirectoryAndAWalFile) {
  ScopedTempDir temp;
  // Neither level exists yet, so Open has to create both.
  fs::path dir = temp / "nested/data";
  SaveDatabase database;
  ASSERT_TRUE(database.Open(dir));
  EXPECT_TRUE(fs::is_regular_file(dir / "save.db"));
  EXPECT_EQ(database.FilePath(), dir / "save.db");

  SaveStatement& mode = database.Prepare("PRAGMA journal_mode");
  ASSERT_TRUE(mode.Step());
  EXPECT_EQ(mode.ColumnText(0), "wal");
  // Unlike the journal mode, this setting belongs to a connection and is not stored in the file,
  // so it has to be asked through the database's own connection.
  SaveStatement& sync = database.Prepare("PRAGMA synchronous");
  ASSERT_TRUE(sync.Step());
  EXPECT_EQ(sync.ColumnInt(0), 1);  // NORMAL
}

// Register and Open may come in either order, and both orders must lead to exactly one load.
TEST(SaveDatabase, ParticipantsLoadWhatAnEarlierSessionCommitted) {
  ScopedTempDir dir;
  {
    SaveDatabase database;
    TestParticipant participant;
    ASSERT_TRUE(database.Open(dir.Path()));
    database.Register(participant);  // registering after Open loads at once
    EXPECT_EQ(participant.loads, 1);
    participant.Set("coins", 12);
    database.Close();  // Close flushes
  }
  SaveDatabase database;
  TestParticipant participant;
  database.Register(participant);  // registering before Open loads on Open
  EXPECT_EQ(participant.loads, 0);
  ASSERT_TRUE(database.Open(dir.Path()));
  EXPECT_EQ(participant.loads, 1);
  EXPECT_EQ(participant.Get("coins"), 12);
}

TEST(SaveDatabase, BoundParametersKeepHostileTextAsData) {
  ScopedTempDir dir;
  // Pasted into an INSERT, this would close the value and the row and then drop the table. The
  // second session must find 7 under this exact key.
  const std::string hostile = "x', 1); DROP TABLE test_items; --";
  {
    SaveDatabase database;
    TestParticipant participant;
    database.Register(participant);
    ASSERT_TRUE(database.Open(dir.Path()));
    participant.Set(hostile, 7);
  }
  SaveDatabase database;
  TestParticipant participant;
  database.Register(participant);
  ASSERT_TRUE(database.Open(dir.Path()));
  EXPECT_EQ(participant.Get(hostile), 7);
}

TEST(SaveDatabase, AFailingParticipantRollsTheWholeFlushBackAndKeepsEverythingPending) {
  ScopedTempDir dir;
  SaveDatabase database;
  TestParticipant good, bad;
  database.Register(good);
  database.Register(bad);
  ASSERT_TRUE(database.Open(dir.Path()));
  good.Set("a", 1);
  bad.Set("b", 2);
  // good has no trouble of its own, but it shares the transaction with bad, so its row must not
  // stay in the file either.
  bad.failWrites = true;

  LogCapture capture;
  EXPECT_FALSE(database.Flush());
  EXPECT_EQ(capture.Count(Log::Level::Error), 1u);
  EXPECT_TRUE(capture.Contains("Saving failed"));
  // Clearing the flag after a participant's own write instead of after the commit would lose this
  // change.
  EXPECT_TRUE(good.IsDirty());
  EXPECT_TRUE(bad.IsDirty());
  RawConnection reader(database.FilePath());
  EXPECT_EQ(reader.Text("SELECT count(*) FROM test_items"), "0");

  bad.failWrites = false;
  EXPECT_TRUE(database.Flush());
  EXPECT_FALSE(database.IsDirty());
  // One row from each participant: the retry carries both without either being set again.
  EXPECT_EQ(reader.Text("SELECT count(*) FROM test_items"), "2");
}

// A save opened in a fresh directory with one participant registered.
class OpenSave : public ::testing::Test {
 protected:
  void SetUp() override {
    database.Register(participant);
    ASSERT_TRUE(database.Open(dir.Path()));
  }
  // Members are destroyed in reverse order: the participant while its database exists, the
  // database before the directory is removed.
  ScopedTempDir dir;
  SaveDatabase database;
  TestParticipant participant;
};

// Another program holds the write lock: play goes on, nothing waits, the trouble is said once, and
// what was pending is written as soon as the file is free again.
TEST_F(OpenSave, ALockedFileIsSaidOnceKeptPendingAndWrittenWhenFree) {
  RawConnection other(database.FilePath());
  ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE"));  // another writer holds the lock
  {
    LogCapture capture;
    // Each tick is a full second, so a flush falls due every time round and meets the lock.
    for (int second = 0; second < 30; ++second) {
      participant.Set("a", second);
      database.Tick(1.0f);
    }
    EXPECT_FALSE(database.Flush());
    // Counts lines of every level: thirty ticks and an explicit flush together may produce a
    // single one.
    ASSERT_EQ(capture.Lines().size(), 1u) << ::testing::PrintToString(capture.Lines());
    EXPECT_EQ(capture.Count(Log::Level::Warn), 1u);
    EXPECT_TRUE(capture.Contains("locked"));
  }
  EXPECT_TRUE(participant.IsDirty());
  ASSERT_TRUE(other.Exec("COMMIT"));

  // A fresh capture, so that the earlier warning does not count against the recovery.
  LogCapture capture;
  database.Tick(1.0f);
  EXPECT_FALSE(participant.IsDirty());
  // 29 is the last value of the loop. Earlier ones were replaced in memory, not queued for
  // writing.
  EXPECT_EQ(other.Text("SELECT v FROM test_items WHERE k = 'a'"), "29");
  EXPECT_TRUE(capture.Contains("works again"));
  EXPECT_EQ(capture.Count(Log::Level::Error) + capture.Count(Log::Level::Warn), 0u);
}

// At quit there is no next save: a lock that outlasts the wait loses what is pending, and the one line says so.
TEST_F(OpenSave, AtQuitALockThatOutlastsTheWaitIsReportedAsLostProgress) {
  participant.Set("a", 1);
  // Commits 1 first, so the file holds a known older value to tell apart from the 2 that gets
  // lost.
  ASSERT_TRUE(database.Flush());
  participant.Set("a", 2);
  RawConnection other(database.FilePath());
  ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE"));

  LogCapture capture;
  EXPECT_FALSE(database.Close());
  ASSERT_EQ(capture.Count(Log::Level::Error), 1u) << ::testing::PrintToString(capture.Lines());
  EXPECT_TRUE(capture.Contains("could not be written"));
  // The promise made for a lock during play would be false here, since no later save follows.
  EXPECT_FALSE(capture.Contains("kept for the next save"));
  ASSERT_TRUE(other.Exec("COMMIT"));
  EXPECT_EQ(other.Text("SELECT v FROM test_items WHERE k = 'a'"), "1");
}

TEST_F(OpenSave, AtQuitALockReleasedWithinTheWaitStillGetsTheLastSave) {
  participant.Set("a", 7);
  auto other = std::make_unique<RawConnection>(database.FilePath());
  ASSERT_TRUE(other->Exec("BEGIN IMMEDIATE"));
  // Close blocks this thread while it waits, so the lock has to be released from another one. An
  // eighth of the wait leaves room for a slow machine.
  std::thread release([&other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(SaveDatabase::QUIT_WAIT_MS / 8));
    other->Exec("COMMIT");
  });

  LogCapture capture;
  bool kept = database.Close();
  // Must come before anything that can leave the test early: the thread uses other by reference,
  // and destroying a std::thread that is not joined ends the program.
  release.join();
  EXPECT_TRUE(kept);
  EXPECT_EQ(capture.Count(Log::Level::Error), 0u) << ::testing::PrintToString(capture.Lines());
  EXPECT_EQ(other->Text("SELECT v FROM test_items WHERE k = 'a'"), "7");
}

// One game owns a data directory: a second one is turned away before it reads or writes anything.
TEST(SaveDatabase, ASecondGameOnTheSameDirectoryIsRefusedUntilTheFirstCloses) {
  ScopedTempDir dir;
  SaveDatabase first;
  TestParticipant firstItems;
  first.Register(firstItems);
  ASSERT_TRUE(first.Open(dir.Path()));
  firstItems.Set("coins", 48);
  ASSERT_TRUE(first.Flush());

  SaveDatabase second;
  TestParticipant secondItems;
  second.Register(secondItems);
  // This refusal is an exception; a file that merely cannot be used makes Open return false
  // instead.
  EXPECT_THROW(second.Open(dir.Path()), SaveRefusedError);
  EXPECT_FALSE(second.IsOpen());
  EXPECT_EQ(secondItems.loads, 0);
  // 508 stays in the memory of the refused game. The file must end with 716 from the first one.
  secondItems.Set("coins", 508);
  EXPECT_FALSE(second.Flush());
  firstItems.Set("coins", 716);
  EXPECT_TRUE(first.Close());
  RawConnection reader(dir / "save.db");
  EXPECT_EQ(reader.Text("SELECT v FROM test_items WHERE k = 'coins'"), "716");

  // second still exists here with its change pending, and must not stand in the way once the first
  // has closed.
  SaveDatabase third;
  TestParticipant thirdItems;
  third.Register(thirdItems);
  ASSERT_TRUE(third.Open(dir.Path()));
  EXPECT_EQ(thirdItems.Get("coins"), 716);
}

TEST_F(OpenSave, TheWalStaysWithinAFewHundredKilobytes) {
  std::uintmax_t largest = 0;
  for (int flush = 0; flush < 1500; ++flush) {
    // 20 keys a flush run through 4000 names, so flush 200 starts again at key 0 (200 * 20 =
    // 4000). From there on rows are rewritten, and the WAL keeps getting new pages while the
    // number of rows stays the same.
    for (int key = 0; key < 20; ++key) participant.Set("key " + std::to_string((flush * 20 + key) % 4000), flush);
    ASSERT_TRUE(database.Flush());
    database.WaitForCheckpoint();  // a second apart in play; back to back here
    largest = std::max(largest, fs::file_size(dir / "save.db-wal"));
  }
  EXPECT_GT(fs::file_size(dir / "save.db"), 64u * 1024) << "the test should write more than the limit";
  // The limit plus the one transaction that crosses it.
  EXPECT_LE(largest, static_cast<std::uintmax_t>(SaveDatabase::WAL_SIZE_LIMIT) + 64 * 1024);
}

// Commits back to back, faster than the checkpoints: flushes wait for them instead of growing the WAL.
TEST_F(OpenSave, CommitsFasterThanCheckpointsWaitForThemInsteadOfGrowingTheWal) {
  std::uintmax_t largest = 0;
  int committed = 0;
  for (int flush = 0; flush < 3000; ++flush) {
    for (int key = 0; key < 10; ++key) participant.Set("key " + std::to_string((flush * 10 + key) % 500), flush);
    // A flush may fail here without failing the test; its changes stay pending and a later one
    // carries them.
    committed += database.Flush() ? 1 : 0;
    largest = std::max(largest, fs::file_size(dir / "save.db-wal"));
  }
  database.WaitForCheckpoint();
  // With the checkpoint finished nothing holds this flush back, so whatever is still pending gets
  // in now.
  EXPECT_TRUE(database.Flush());
  EXPECT_GT(committed, 0);
  // The backlog is counted in pages, here of 4096 bytes, with 64 KiB on top for the transaction
  // that crosses it.
  EXPECT_LE(largest, static_cast<std::uintmax_t>(SaveDatabase::WAL_BACKLOG_PAGES) * 4096 + 64 * 1024);
  RawConnection reader(dir / "save.db");
  // Key 499 is written when flush % 50 is 49 and key is 9. The last such flush is 2999, so this
  // proves that the final change arrived.
  EXPECT_EQ(reader.Text("SELECT v FROM test_items WHERE k = 'key 499'"), "2999");
}

// A case gives the permissions of save.db and of its directory, and a name that labels the test
// and must appear in the log line.
class SaveDatabaseReadOnly : public ::testing::TestWithParam<ReadOnlyCase> {};

// What is on disk is loaded; that nothing will be saved is said once, and nothing is tried again.
TEST_P(SaveDatabaseReadOnly, LoadsWhatIsThereSaysOnceThatNothingWillBeSavedAndWritesNothing) {
  ScopedTempDir temp;
  fs::path dir = temp / "data";
  {
    SaveDatabase database;
    TestParticipant participant;
    database.Register(participant);
    ASSERT_TRUE(database.Open(dir));
    participant.Set("coins", 48);
  }
  std::string before = ScopedTempDir::ReadBytes(dir / "save.db");
  // Search permission on the parent lets the unprivileged user reach the data directory, so that
  // the case's own permissions decide the outcome.
  fs::permissions(temp.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  // The file comes before its directory: without search permission on the directory, an ordinary
  // user could no longer reach the file to change it.
  fs::permissions(dir / "save.db", GetParam().file);
  fs::permissions(dir, GetParam().directory);
  {
    // Root bypasses permission bits, so the cases mean something only without its rights. Declared
    // first, so that it outlives the database and the participant below.
    ActingUnprivileged unprivileged;
    if (unprivileged.Failed()) GTEST_SKIP() << "cannot give up root";
    SaveDatabase database;
    TestParticipant participant;
    database.Register(participant);
    LogCapture capture;
    // Still true, because loading works; only GetMode tells that writing does not.
    EXPECT_TRUE(database.Open(dir));
    EXPECT_EQ(database.GetMode(), SaveDatabase::Mode::ReadOnly);
    EXPECT_EQ(participant.Get("coins"), 48);
    participant.Set("coins", 60);
    for (int second = 0; second < 10; ++second) database.Tick(1.0f);
    EXPECT_FALSE(database.Flush());
    EXPECT_EQ(participant.writes, 0);
    // Unlike a lock at quit, changes that cannot be saved do not make Close fail in this mode.
    EXPECT_TRUE(database.Close());
    ASSERT_EQ(capture.Lines().size(), 1u) << ::testing::PrintToString(capture.Lines());
    EXPECT_TRUE(capture.Contains("will not be saved"));
    EXPECT_TRUE(capture.Contains(GetParam().name));
  }
  // Access is given back so that the file can be read here and the temporary directory removed.
  fs::permissions(dir, fs::perms::owner_all);
  EXPECT_TRUE(ScopedTempDir::ReadBytes(dir / "save.db") == before);
}

INSTANTIATE_TEST_SUITE_P(Permissions, SaveDatabaseReadOnly, ::testing::ValuesIn(READ_ONLY_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SaveDatabase, TickFlushesAtMostOncePerSecondWhileDirty) {
  ScopedTempDir dir;
  SaveDatabase database;
  TestParticipant participant;
  database.Register(participant);
  ASSERT_TRUE(database.Open(dir.Path()));

  participant.Set("a", 1);
  database.Tick(0.6f);
  EXPECT_EQ(participant.writes, 0);
  // 0.6 + 0.6 = 1.2 passes the one-second interval, where the first 0.6 did not.
  database.Tick(0.6f);
  EXPECT_EQ(participant.writes, 1);

  participant.Set("a", 2);
  database.Tick(0.5f);
  EXPECT_EQ(participant.writes, 1);
  // 0.5 + 0.5 makes exactly 1.0, which is already due.
  database.Tick(0.5f);
  EXPECT_EQ(participant.writes, 2);

  for (int i = 0; i < 10; ++i) database.Tick(1.0f);  // nothing dirty: nothing written
  EXPECT_EQ(participant.writes, 2);

  // Five idle seconds make a flush long overdue. If the explicit one did not restart the count,
  // the half-second tick below would write a fourth time.
  database.Tick(5.0f);
  participant.Set("a", 3);
  EXPECT_TRUE(database.Flush());  // an explicit flush restarts the interval
  participant.Set("a", 4);
  database.Tick(0.5f);
  EXPECT_EQ(participant.writes, 3);
}

TEST(SaveDatabase, AParticipantDestroyedWithPendingChangesWritesThemFirst) {
  ScopedTempDir dir;
  SaveDatabase database;
  ASSERT_TRUE(database.Open(dir.Path()));
  {
    TestParticipant participant;
    database.Register(participant);
    // The value lives in the participant, so its destruction at the end of this scope is the last
    // chance to write it.
    participant.Set("late", 5);
  }
  RawConnection reader(database.FilePath());
  EXPECT_EQ(reader.Text("SELECT v FROM test_items WHERE k = 'late'"), "5");
}

TEST(SaveDatabase, ABadStatementIsLoggedAndHarmless) {
  ScopedTempDir dir;
  SaveDatabase database;
  ASSERT_TRUE(database.Open(dir.Path()));
  LogCapture capture;
  // Prepare hands back a usable object even for bad SQL, so callers can chain Bind, Step and Run
  // without a check; here Step and Run just return false.
  SaveStatement& statement = database.Prepare("SELECT amount FROM nowhere");
  EXPECT_FALSE(statement.IsValid());
  EXPECT_FALSE(statement.Bind(1, 3).Step());
  EXPECT_FALSE(statement.Run());
  EXPECT_TRUE(capture.Contains("no such table"));
}

// The bytes that make returns are the reference which the kept-aside file must match exactly.
struct DamageCase {
  const char* name;
  // Writes the damaged file into the data dir and returns its bytes.
  std::string (*make)(const fs::path& dir);
};

std::string WriteGarbage(const fs::path& dir) {
  std::string bytes;
  // A fixed pattern, the same in every run. It starts with 13 and 151 (7932 % 251), so SQLite's
  // header text is missing although the size is two full 4096-byte pages.
  for (int i = 0; i < 8192; ++i) bytes.push_back(static_cast<char>((i * 7919 + 13) % 251));
  ScopedTempDir::WriteBytes(dir / "save.db", bytes);
  return bytes;
}

std::string WriteTruncatedDatabase(const fs::path& dir) {
  std::string bytes = MakeRealDatabaseBytes(dir);
  // The header survives and still describes the full size, so the file looks like a database until
  // its contents are checked.
  bytes.resize(bytes.size() / 2);
  ScopedTempDir::WriteBytes(dir / "save.db", bytes);
  return bytes;
}

std::string WriteShortHeader(const fs::path& dir) {
  // 60 bytes keep the identifying text at the start but fall short of SQLite's 100-byte header.
  std::string bytes = MakeRealDatabaseBytes(dir).substr(0, 60);
  ScopedTempDir::WriteBytes(dir / "save.db", bytes);
  return bytes;
}

std::string WriteScrambledPages(const fs::path& dir) {
  std::string bytes = MakeRealDatabaseBytes(dir);
  // Starts at 4196, which leaves the first page and its header whole. A step of 97 then hits each
  // full page after the second about 42 times, and XOR with a nonzero value changes every byte it
  // touches.
  for (std::size_t i = 4096 + 100; i < bytes.size(); i += 97) bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
  ScopedTempDir::WriteBytes(dir / "save.db", bytes);
  return bytes;
}

class SaveDatabaseDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(SaveDatabaseDamage, KeepsTheFileAsideUnchangedLogsOneLineAndStartsFresh) {
  ScopedTempDir dir;
  // Runs before the capture starts, so nothing logged while building the file is counted below.
  std::string original = GetParam().make(dir.Path());

  SaveDatabase database;
  TestParticipant participant;
  database.Register(participant);
  LogCapture capture;
  ASSERT_TRUE(database.Open(dir.Path()));

  fs::path kept = database.KeptAsidePath();
  ASSERT_FALSE(kept.empty());
  // A date and a time, plus a number when that name is already taken.
  EXPECT_TRUE(std::regex_match(kept.filename().string(), std::regex(R"(save\.db\.corrupt-\d{8}-\d{6}(-\d+)?)")))
      << kept;
  EXPECT_TRUE(ScopedTempDir::ReadBytes(kept) == original);
  ASSERT_EQ(capture.Count(Log::Level::Error), 1u) << ::testing::PrintToString(capture.Lines());
  EXPECT_EQ(capture.Count(Log::Level::Warn), 0u);
  EXPECT_TRUE(capture.Contains(kept.string()));

  // The fresh file works.
  EXPECT_TRUE(participant.values.empty());
  participant.Set("after", 1);
  EXPECT_TRUE(database.Flush());
  database.Close();
  // A second opening shows that the replacement is a sound database: nothing is moved aside again,
  // and the first kept copy stays as it was.
  SaveDatabase again;
  TestParticipant reread;
  again.Register(reread);
  ASSERT_TRUE(again.Open(dir.Path()));
  EXPECT_TRUE(again.KeptAsidePath().empty());
  EXPECT_EQ(reread.Get("after"), 1);
  EXPECT_TRUE(ScopedTempDir::ReadBytes(kept) == original);
}

INSTANTIATE_TEST_SUITE_P(Files, SaveDatabaseDamage,
                         ::testing::Values(DamageCase{"Garbage", WriteGarbage},
                                           DamageCase{"TruncatedDatabase", WriteTruncatedDatabase},
                                           DamageCase{"ShortHeader", WriteShortHeader},
                                           DamageCase{"ScrambledPages", WriteScrambledPages}),
                         [](const auto& info) { return std::string(info.param.name); });

// A file that is no database at all is recognised before SQLite opens it, so not even its -shm is touched.
TEST(SaveDatabase, DamagedFileTravelsWithItsWalAndShm) {
  ScopedTempDir dir;
  std::string main = WriteGarbage(dir.Path());
  ScopedTempDir::WriteBytes(dir / "save.db-wal", "wal bytes");
  ScopedTempDir::WriteBytes(dir / "save.db-shm", "shm bytes");

  SaveDatabase database;
  ASSERT_TRUE(database.Open(dir.Path()));
  fs::path kept = database.KeptAsidePath();
  ASSERT_FALSE(kept.empty());
  EXPECT_TRUE(ScopedTempDir::ReadBytes(kept) == main);
  // SQLite finds a WAL by the database's name plus "-wal", so the companions must take the new
  // base name to still belong to the kept file.
  EXPECT_EQ(ScopedTempDir::ReadBytes(kept.string() + "-wal"), "wal bytes");
  EXPECT_EQ(ScopedTempDir::ReadBytes(kept.string() + "-shm"), "shm bytes");
  // The fresh save may have a WAL of its own under this name; what must be gone is the old
  // content.
  EXPECT_FALSE(fs::exists(dir / "save.db-wal") && ScopedTempDir::ReadBytes(dir / "save.db-wal") == "wal bytes");
}

// A damaged file with a live WAL: the check must not fold the WAL into the file on closing.
TEST(SaveDatabase, DamagedFileWithAWalIsKeptWithoutCheckpointing) {
  ScopedTempDir dir;
  // The argument is evaluated first: it builds a save in this directory and removes it, then the
  // same bytes are put back.
  ScopedTempDir::WriteBytes(dir / "save.db", MakeRealDatabaseBytes(dir.Path()));
  {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "save.db").c_str(), &raw), SQLITE_OK);
    // Without this, closing the last connection would fold the update into save.db and delete the
    // WAL that the test needs.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    ASSERT_EQ(sqlite3_exec(raw, "UPDATE test_items SET v = -1 WHERE k = 'key number 7'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
  }
  ASSERT_TRUE(fs::exists(dir / "save.db-wal"));
  std::string main = ScopedTempDir::ReadBytes(dir / "save.db");
  // The header stays intact, so the file still passes for a database at first sight and has to be
  // checked with its WAL next to it.
  for (std::size_t i = 4096 + 100; i < main.size(); i += 97) main[i] = static_cast<char>(main[i] ^ 0x5a);
  ScopedTempDir::WriteBytes(dir / "save.db", main);
  std::string wal = ScopedTempDir::ReadBytes(dir / "save.db-wal");

  SaveDatabase database;
  LogCapture capture;
  ASSERT_TRUE(database.Open(dir.Path()));
  fs::path kept = database.KeptAsidePath();
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(capture.Count(Log::Level::Error), 1u);
  // Both comparisons are needed: a checkpoint would alter the main file as well as use up the WAL.
  EXPECT_TRUE(ScopedTempDir::ReadBytes(kept) == main);
  EXPECT_TRUE(ScopedTempDir::ReadBytes(kept.string() + "-wal") == wal);
}

TEST(SaveDatabase, SecondDamageInARowGetsItsOwnName) {
  ScopedTempDir dir;
  std::string first = WriteGarbage(dir.Path());
  fs::path firstKept;
  {
    SaveDatabase database;
    ASSERT_TRUE(database.Open(dir.Path()));
    firstKept = database.KeptAsidePath();
  }
  std::string second = "second garbage, different from the first one, long enough to be no database at all.....";
  ScopedTempDir::WriteBytes(dir / "save.db", second);
  SaveDatabase database;
  ASSERT_TRUE(database.Open(dir.Path()));
  fs::path secondKept = database.KeptAsidePath();
  ASSERT_FALSE(secondKept.empty());
  // Both openings can fall within one second, so the time stamp alone cannot keep the names apart.
  EXPECT_NE(firstKept, secondKept);
  EXPECT_TRUE(ScopedTempDir::ReadBytes(firstKept) == first);
  EXPECT_TRUE(ScopedTempDir::ReadBytes(secondKept) == second);
}

TEST(SaveDatabase, FreeAsideNameSkipsTakenNames) {
  ScopedTempDir dir;
  fs::path file = dir / "save.db";
  // A fixed time gives every call the same stamp, so the names can differ in their suffix only.
  std::time_t when = 1700000000;
  fs::path first = SaveDatabase::FreeAsideName(file, when);
  ScopedTempDir::WriteBytes(first, "x");
  fs::path second = SaveDatabase::FreeAsideName(file, when);
  EXPECT_EQ(second.string(), first.string() + "-2");
  ScopedTempDir::WriteBytes(second.string() + "-wal", "x");  // a taken -wal also takes the name
  // No file has the -2 name itself, just its -wal. Using that name would pair a kept database with
  // a WAL that is not its own.
  EXPECT_EQ(SaveDatabase::FreeAsideName(file, when).string(), first.string() + "-3");
}

TEST(SaveDatabase, AnUnusableFileIsLeftAloneAndTheGameRunsFromMemory) {
  ScopedTempDir dir;
  fs::create_directories(dir / "save.db");  // a directory where the file should be
  SaveDatabase database;
  TestParticipant participant;
  database.Register(participant);
  LogCapture capture;
  EXPECT_FALSE(database.Open(dir.Path()));
  EXPECT_EQ(capture.Count(Log::Level::Error), 1u);
  // A path that cannot be opened is not treated as damage, so nothing is moved.
  EXPECT_TRUE(database.KeptAsidePath().empty());
  EXPECT_TRUE(fs::is_directory(dir / "save.db"));

  participant.Set("a", 1);
  EXPECT_FALSE(database.Flush());
  EXPECT_TRUE(participant.IsDirty());
  // A due tick with no file behind it must leave the value in memory as well.
  database.Tick(2.0f);
  EXPECT_EQ(participant.Get("a"), 1);
}

TEST(SaveDatabase, DefaultDataDirFollowsXdgThenHome) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  // Copied at once, because the pointers from getenv may become invalid when the environment
  // changes.
  std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";

  setenv("XDG_DATA_HOME", "/xdg/data", 1);
  EXPECT_EQ(SaveDatabase::DefaultDataDir("pelka"), fs::path("/xdg/data/pelka"));
  // The XDG rules accept absolute paths only, so a relative value counts as unset and HOME
  // decides.
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  setenv("HOME", "/home/player", 1);
  EXPECT_EQ(SaveDatabase::DefaultDataDir("pelka"), fs::path("/home/player/.local/share/pelka"));
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(SaveDatabase::DefaultDataDir("pelka"), fs::path("/home/player/.local/share/pelka"));

  // No else branch is needed here: the variable was unset above, so if it was missing at the start
  // it is missing again. HOME was set, so it does need one.
  if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  if (oldHome)
    setenv("HOME", savedHome.c_str(), 1);
  else
    unsetenv("HOME");
}

}  // namespace
