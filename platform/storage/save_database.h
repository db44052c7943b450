// The one SQLite save file (<data dir>/save.db, WAL): participants keep their tables in it and
// their pending changes are committed together, in one transaction per flush.
#pragma once

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/storage/save_participant.h"
#include "platform/storage/save_statement.h"
#include "platform/core/string_keys.h"

struct sqlite3;

// Open() checks the file first (PRAGMA quick_check). A file that fails the check or is no database is
// renamed to save.db.corrupt-YYYYMMDD-HHMMSS (with its -wal, -shm and -journal; a free name is chosen if
// that one is taken), one error line names the kept copy, and a fresh file takes its place. The check
// never writes the database or its WAL (SQLite may rebuild the -shm index of a file with a valid header). When the file cannot
// be used at all (locked, unreadable, not a regular file) nothing is moved and the game runs from
// memory: participants keep their changes pending, and Flush() reports false.
//
// What a flush commits: every pending change of every participant, whether or not anyone asked for an
// explicit save. Preferences::Save() is simply an immediate Flush(); Tick() and Close() flush too.
class SaveDatabase {
 public:
  static constexpr const char* FILE_NAME = "save.db";
  static constexpr float FLUSH_INTERVAL = 1.0f;
  static constexpr int BUSY_TIMEOUT_MS = 250;

  SaveDatabase();
  ~SaveDatabase();
  SaveDatabase(const SaveDatabase&) = delete;
  SaveDatabase& operator=(const SaveDatabase&) = delete;

  // Creates the directory if needed and opens <dir>/save.db. True when a save file is in use.
  // Registered participants create their schema and load.
  bool Open(const std::filesystem::path& dataDir);
  // Flushes, then closes. Participants stay registered and keep their in-memory state.
  void Close();
  bool IsOpen() const { return db != nullptr; }
  const std::filesystem::path& FilePath() const { return filePath; }
  // Where the last Open() kept a damaged file; empty when it kept none.
  const std::filesystem::path& KeptAsidePath() const { return keptAside; }

  // When the database is open the participant creates its schema and loads at once.
  void Register(SaveParticipant& participant);
  void Unregister(SaveParticipant& participant);

  bool IsDirty() const;
  // Writes every dirty participant in one transaction. True when nothing is left pending.
  // On failure the transaction is rolled back, an error is logged and the changes stay pending.
  bool Flush();
  // Flushes at most once per FLUSH_INTERVAL seconds of real time while something is dirty.
  void Tick(float unscaledDeltaTime);

  // Runs constant SQL (schema statements). Never build SQL from keys or values: use Prepare and Bind.
  bool Execute(std::string_view sql);
  // A cached prepared statement for `sql`, reset and with cleared bindings. Keep one use of a given
  // SQL text at a time. On failure the returned statement is invalid and the error is logged.
  SaveStatement& Prepare(std::string_view sql);

  // $XDG_DATA_HOME/APP, else ~/.local/share/APP, else ./APP-data.
  static std::filesystem::path DefaultDataDir(std::string_view appName);
  // The first of <file>.corrupt-YYYYMMDD-HHMMSS, ...-2, ...-3 for which neither it nor its side files exist.
  static std::filesystem::path FreeAsideName(const std::filesystem::path& file, std::time_t when);

 private:
  friend class SaveStatement;
  enum class OpenResult { Ready, Damaged, Unavailable };

  OpenResult OpenChecked(std::string& problem);
  OpenResult QuickCheck(std::string& problem);
  bool Configure(std::string& problem);
  bool KeepAside(std::string& problem);
  void CloseHandle();
  void LoadParticipant(SaveParticipant& participant);
  bool WriteTransaction();
  void ReportError(std::string_view sql);
  std::string LastError() const;

  sqlite3* db = nullptr;
  std::filesystem::path filePath;
  std::filesystem::path keptAside;
  std::vector<SaveParticipant*> participants;
  std::vector<SaveParticipant*> written;
  std::unordered_map<std::string, std::unique_ptr<SaveStatement>, StringHash, std::equal_to<>> statements;
  SaveStatement invalidStatement;
  std::string firstError;
  float sinceFlush = 0;
  int errorCount = 0;
  bool flushing = false;
};
