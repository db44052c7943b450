// The one SQLite save file (<data dir>/save.db, WAL): participants keep their tables in it and
// their pending changes are committed together, in one transaction per flush.
#pragma once

#include <ctime>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/string_keys.h"
#include "platform/storage/data_dir_lock.h"
#include "platform/storage/save_participant.h"
#include "platform/storage/save_schema.h"
#include "platform/storage/save_statement.h"
#include "platform/storage/wal_checkpointer.h"

struct sqlite3;

// The save cannot be used without harm to another game or a newer build: the data directory is in use
// by another game, or the save is of a newer version. The message says what to do.
class SaveRefusedError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Open() first takes the data directory for this game alone (a second game on it is refused), then
// checks the file (PRAGMA quick_check) and what it is (SaveSchema). A file that fails the check, is no
// database, or is a database of another application is renamed to save.db.corrupt-YYYYMMDD-HHMMSS or
// save.db.foreign-YYYYMMDD-HHMMSS (with its -wal, -shm and -journal; a free name is chosen if that one is
// taken), one error line names the kept copy, and a fresh file takes its place. A save of an older
// version is upgraded; one of a newer version is refused and left untouched. The checks never write the
// database or its WAL (SQLite may rebuild the -shm index of a file with a valid header).
//
// A save that can be read but not written (read-only file or directory) is loaded and never written;
// one line says so. When the file cannot be used at all nothing is moved and the game runs from
// memory: participants keep their changes pending, and Flush() reports false.
//
// Saving never holds up a frame: a flush that finds the file locked by another program gives up at
// once, keeps everything pending and is tried again a second later; the trouble is said once, and
// again only after saving has worked in between. Only Close() waits for a lock, for QUIT_WAIT_MS, and
// then says plainly that the progress since the last save is lost.
//
// What a flush commits: every pending change of every participant, whether or not anyone asked for an
// explicit save. Tick() and Engine::Flush() commit without syncing to disk (a killed process loses
// nothing committed; a power cut may lose the last moments); a Durable flush, which explicit saves
// use, is on disk when it returns true.
class SaveDatabase {
 public:
  static constexpr const char* FILE_NAME = "save.db";
  static constexpr float FLUSH_INTERVAL = 1.0f;
  // While the game starts, before any frame is shown, a file locked by another program gets this long.
  static constexpr int OPEN_WAIT_MS = 2000;
  // At quit, how long a locked file is waited for before what is pending is given up.
  static constexpr int QUIT_WAIT_MS = 2000;
  // The WAL is folded into the file once it holds this many pages (4 KB each), by a thread of its own,
  // and trimmed back to this size, so it never takes more than a few hundred KB of a small phone's storage.
  static constexpr int WAL_CHECKPOINT_PAGES = 64;
  static constexpr int WAL_SIZE_LIMIT = 256 * 1024;
  // The WAL only starts again from its beginning after a checkpoint has caught up with every commit.
  // Past this many pages a background flush waits (stays pending) while a checkpoint is under way, and
  // a durable one waits for it, so that commits faster than a slow disk's checkpoints cannot grow the
  // WAL without end.
  static constexpr int WAL_BACKLOG_PAGES = 2 * WAL_CHECKPOINT_PAGES;

  enum class Mode { Closed, Writable, ReadOnly, MemoryOnly };
  enum class FlushKind { Background, Durable };

  SaveDatabase();
  ~SaveDatabase();
  SaveDatabase(const SaveDatabase&) = delete;
  SaveDatabase& operator=(const SaveDatabase&) = delete;

  // Creates the directory if needed and opens <dir>/save.db. True when a save file is in use (also a
  // read-only one). Registered participants create their schema and load. Throws SaveRefusedError
  // when another game holds the directory or the save is newer than this build.
  bool Open(const std::filesystem::path& dataDir);
  // Flushes durably (waiting up to QUIT_WAIT_MS for a lock), then closes and lets the directory go.
  // False when progress that should have been saved could not be written. Participants stay
  // registered and keep their in-memory state.
  bool Close();
  bool IsOpen() const { return db != nullptr; }
  Mode GetMode() const { return mode; }
  bool IsWritable() const { return mode == Mode::Writable; }
  const std::filesystem::path& FilePath() const { return filePath; }
  // Where the last Open() kept a damaged file; empty when it kept none.
  const std::filesystem::path& KeptAsidePath() const { return keptAside; }

  // When the database is open the participant creates its schema and loads at once.
  void Register(SaveParticipant& participant);
  void Unregister(SaveParticipant& participant);

  bool IsDirty() const;
  // Writes every dirty participant in one transaction, without waiting for a lock. True when nothing is
  // left pending (and, for Durable, all of it is on disk). On failure the transaction is rolled back,
  // the changes stay pending and the trouble is logged unless it was already.
  bool Flush(FlushKind kind = FlushKind::Background);
  // Flushes at most once per FLUSH_INTERVAL seconds of real time while something is dirty.
  void Tick(float unscaledDeltaTime);
  // Waits for a WAL checkpoint that has been asked for or is under way (tests look at the WAL's size).
  void WaitForCheckpoint() { checkpointer.WaitIdle(); }

  // Runs constant SQL (schema statements). Never build SQL from keys or values: use Prepare and Bind.
  bool Execute(std::string_view sql);
  // A cached prepared statement for `sql`, reset and with cleared bindings. Keep one use of a given
  // SQL text at a time. On failure the returned statement is invalid and the error is logged.
  SaveStatement& Prepare(std::string_view sql);
  // Rows the last finished statement inserted, changed or deleted.
  int ChangedRows() const;

  // $XDG_DATA_HOME/APP, else ~/.local/share/APP, else ./APP-data.
  static std::filesystem::path DefaultDataDir(std::string_view appName);
  // The first of <file>.<why>-YYYYMMDD-HHMMSS, ...-2, ...-3 for which neither it nor its side files exist.
  static std::filesystem::path FreeAsideName(const std::filesystem::path& file, std::time_t when,
                                             const char* why = "corrupt");

 private:
  friend class SaveStatement;
  enum class OpenResult { Ready, ReadOnly, Damaged, Foreign, Newer, Unavailable };

  void TakeDirectory(const std::filesystem::path& dataDir);
  bool OpenFile();
  bool ReplaceUnusable(OpenResult result, const std::string& problem);
  OpenResult OpenChecked(std::string& problem);
  OpenResult OpenHandle(int flags, std::string& problem);
  OpenResult CheckContents(bool readOnly, std::string& problem);
  OpenResult QuickCheck(std::string& problem);
  bool Configure(std::string& problem);
  bool KeepAside(const char* why, std::string& problem);
  std::vector<SaveTableShape> KnownTables() const;
  void StartCheckpointer();
  static int OnWalCommitted(void* self, sqlite3* db, const char* name, int pages);
  void CloseHandle();
  void LoadParticipant(SaveParticipant& participant);
  bool WriteTransaction(FlushKind kind);
  bool CommitParticipants(bool touchHeader);
  void ReportFlushFailure();
  void ReportError(std::string_view sql);
  std::string LastError() const;

  sqlite3* db = nullptr;
  std::filesystem::path filePath;
  std::filesystem::path keptAside;
  std::vector<SaveParticipant*> participants;
  std::vector<SaveParticipant*> written;
  std::unordered_map<std::string, std::unique_ptr<SaveStatement>, StringHash, std::equal_to<>> statements;
  SaveStatement invalidStatement;
  DataDirLock directoryLock;
  WalCheckpointer checkpointer;
  std::string firstError;
  int firstErrorCode = 0;
  std::string touchHeaderSql;
  int walPages = 0;  // in the WAL after the last commit
  float sinceFlush = 0;
  int errorCount = 0;
  Mode mode = Mode::Closed;
  bool flushing = false;
  // Errors of a read-only load (a table that was never written) are expected and not logged.
  bool quietErrors = false;
  // The current spell of failed flushes has been reported; cleared by the next success.
  bool failureSaid = false;
  bool quitting = false;
  // Something was committed without a sync since the last durable flush.
  bool unsynced = false;
  // A durable flush failed; the next commit that succeeds is made durable instead.
  bool durableOwed = false;
};
