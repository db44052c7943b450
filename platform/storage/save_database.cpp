#include "platform/storage/save_database.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

#include <sqlite3.h>

#include "platform/core/log.h"
#include "platform/storage/browser_storage.h"

namespace fs = std::filesystem;

namespace {

// Files SQLite keeps beside the database; they travel with it when it is kept aside.
constexpr const char* SIDE_FILES[] = {"-wal", "-shm", "-journal"};

bool IsDamageCode(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

fs::path WithSuffix(const fs::path& file, const char* suffix) {
  fs::path result = file;
  result += suffix;
  return result;
}

// A non-empty file without SQLite's header is no database. Telling that before SQLite opens it keeps
// SQLite from touching a -wal or -shm lying beside it. (An empty file is a valid, empty database.)
bool LacksDatabaseHeader(const fs::path& file) {
  static constexpr char MAGIC[] = "SQLite format 3";  // 16 bytes with its terminating zero
  std::error_code ec;
  auto size = fs::file_size(file, ec);
  if (ec || size == 0) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in.is_open()) return false;  // unreadable is not damaged: SQLite reports it
  char header[100] = {};
  in.read(header, sizeof header);
  if (in.bad()) return false;
  return in.gcount() < static_cast<std::streamsize>(sizeof header) || std::memcmp(header, MAGIC, sizeof MAGIC) != 0;
}

// file:<path>?immutable=1, the path's bytes outside plain characters percent-encoded.
std::string ImmutableUri(const fs::path& file) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : fs::absolute(file).string()) {
    if (std::isalnum(c) || std::strchr("/-._~", c)) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += HEX[c >> 4];
      uri += HEX[c & 15];
    }
  }
  return uri + "?immutable=1";
}

bool AnyExists(const fs::path& file) {
  std::error_code ec;
  for (const char* suffix : SIDE_FILES) {
    if (fs::exists(WithSuffix(file, suffix), ec)) return true;
  }
  return fs::exists(file, ec);
}

}  // namespace

SaveDatabase::SaveDatabase() : touchHeaderSql("PRAGMA user_version = " + std::to_string(SaveSchema::VERSION)) {}

SaveDatabase::~SaveDatabase() {
  Close();
  for (SaveParticipant* participant : participants) participant->database = nullptr;
}

bool SaveDatabase::Open(const fs::path& dataDir) {
  Close();
  keptAside.clear();
  filePath = dataDir / FILE_NAME;
  mode = Mode::MemoryOnly;
  failureSaid = false;
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec) {
    Log::Error("Cannot create the data directory {} ({}); progress will not be saved", dataDir.string(), ec.message());
    return false;
  }
  TakeDirectory(dataDir);
  if (!directoryLock.IsHeld() || !OpenFile()) return false;
  for (std::size_t i = 0; i < participants.size(); ++i) LoadParticipant(*participants[i]);
  return true;
}

void SaveDatabase::TakeDirectory(const fs::path& dataDir) {
  std::string problem;
  DataDirLock::Result result = directoryLock.Acquire(dataDir, problem);
  if (result == DataDirLock::Result::Busy) {
    mode = Mode::Closed;
    throw SaveRefusedError("the data directory " + dataDir.string() +
                           " is in use by another Pelka; close that game first, or choose another data directory");
  }
  if (result == DataDirLock::Result::Failed)
    Log::Error("Cannot take the data directory {} ({}); progress will not be saved", dataDir.string(), problem);
}

// Leaves the mode Writable or ReadOnly with the handle open, or MemoryOnly without one.
bool SaveDatabase::OpenFile() {
  std::string problem;
  OpenResult result = OpenChecked(problem);
  if (result == OpenResult::Newer) {
    directoryLock.Release();
    mode = Mode::Closed;
    throw SaveRefusedError("the save file " + filePath.string() + " was written by a newer Pelka (" + problem +
                           "); it is left untouched. Update Pelka, or choose another data directory");
  }
  if (result == OpenResult::Damaged || result == OpenResult::Foreign) {
    if (!ReplaceUnusable(result, problem)) return false;
    result = OpenResult::Ready;
  }
  if (result == OpenResult::Unavailable) {
    Log::Error("Cannot open save file {} ({}); progress will not be saved", filePath.string(), problem);
    return false;
  }
  if (result == OpenResult::ReadOnly) {
    Log::Error("Save file {} cannot be written ({}); loaded what it holds, but progress will not be saved",
               filePath.string(), problem);
    mode = Mode::ReadOnly;
    return true;
  }
  mode = Mode::Writable;
  StartCheckpointer();
  return true;
}

// Until the thread runs, SQLite's own checkpoints (set in Configure) keep the WAL small in the frame.
void SaveDatabase::StartCheckpointer() {
  if (checkpointer.Start(filePath)) sqlite3_wal_hook(db, &SaveDatabase::OnWalCommitted, this);
}

int SaveDatabase::OnWalCommitted(void* self, sqlite3*, const char*, int pages) {
  auto* database = static_cast<SaveDatabase*>(self);
  database->walPages = pages;
  if (pages >= WAL_CHECKPOINT_PAGES) database->checkpointer.Request();
  return SQLITE_OK;
}

// A damaged or foreign file is kept under a new name and a fresh one takes its place.
bool SaveDatabase::ReplaceUnusable(OpenResult result, const std::string& problem) {
  bool damaged = result == OpenResult::Damaged;
  const char* what = damaged ? "is damaged" : "is not a Pelka save";
  std::string moveProblem;
  if (!KeepAside(damaged ? "corrupt" : "foreign", moveProblem)) {
    Log::Error("Save file {} {} ({}) and could not be moved aside ({}); progress will not be saved", filePath.string(),
               what, problem, moveProblem);
    return false;
  }
  std::string freshProblem;
  if (OpenChecked(freshProblem) != OpenResult::Ready) {
    CloseHandle();
    Log::Error(
        "Save file {} {} ({}) and is kept as {}, but a fresh one cannot be created ({}); "
        "progress will not be saved",
        filePath.string(), what, problem, keptAside.string(), freshProblem);
    return false;
  }
  Log::Error("Save file {} {} ({}); kept it as {} and started a fresh save", filePath.string(),
             damaged ? "was damaged" : "is not a Pelka save", problem, keptAside.string());
  return true;
}

SaveDatabase::OpenResult SaveDatabase::OpenChecked(std::string& problem) {
  std::error_code ec;
  bool exists = fs::exists(filePath, ec);
  if (exists && !fs::is_regular_file(filePath, ec)) {
    problem = "not a regular file";
    return OpenResult::Unavailable;
  }
  if (LacksDatabaseHeader(filePath)) {
    problem = "file is not a database";
    return OpenResult::Damaged;
  }
  OpenResult result = OpenHandle(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, problem);
  if (result == OpenResult::Ready) result = CheckContents(sqlite3_db_readonly(db, "main") == 1, problem);
  if (result != OpenResult::Unavailable || !exists) return result;
  // A save in a read-only directory can still be read. Without a -wal beside it, everything committed
  // is in the file itself, and opening it as immutable spares SQLite the -shm it cannot create there.
  std::string readOnlyProblem;
  bool walBeside = fs::exists(WithSuffix(filePath, "-wal"), ec);
  int flags = SQLITE_OPEN_READONLY | (walBeside ? 0 : SQLITE_OPEN_URI);
  if (OpenHandle(flags, readOnlyProblem) != OpenResult::Ready) return result;
  OpenResult readOnly = CheckContents(true, readOnlyProblem);
  if (readOnly == OpenResult::Unavailable) return result;
  if (readOnly == OpenResult::ReadOnly) problem = "the data directory is read-only";
  return readOnly;
}

SaveDatabase::OpenResult SaveDatabase::OpenHandle(int flags, std::string& problem) {
  CloseHandle();
  std::string name = (flags & SQLITE_OPEN_URI) ? ImmutableUri(filePath) : filePath.string();
  int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    problem = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    CloseHandle();
    return IsDamageCode(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, OPEN_WAIT_MS);
  // A damaged or foreign file must be kept exactly as found: closing after the check must not fold its WAL in.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  return OpenResult::Ready;
}

// Checks the open handle; on anything but Ready or ReadOnly the handle is closed again.
SaveDatabase::OpenResult SaveDatabase::CheckContents(bool readOnly, std::string& problem) {
  OpenResult verdict = QuickCheck(problem);
  SaveSchema::Verdict schema;
  if (verdict == OpenResult::Ready) {
    schema = SaveSchema::Classify(db, KnownTables());
    if (schema.kind == SaveSchema::Kind::Foreign) verdict = OpenResult::Foreign;
    if (schema.kind == SaveSchema::Kind::Newer) verdict = OpenResult::Newer;
    if (verdict != OpenResult::Ready) problem = schema.problem;
  }
  if (verdict == OpenResult::Ready && readOnly) {
    if (schema.version < SaveSchema::VERSION && schema.kind == SaveSchema::Kind::Ours) {
      problem = "it is of an older version and cannot be upgraded";
      verdict = OpenResult::Unavailable;
    } else {
      problem = "the file is read-only";
      verdict = OpenResult::ReadOnly;
    }
  } else if (verdict == OpenResult::Ready && !(Configure(problem) && SaveSchema::Upgrade(db, schema, problem))) {
    int code = sqlite3_extended_errcode(db);
    verdict = IsDamageCode(code) ? OpenResult::Damaged : OpenResult::Unavailable;
  }
  if (verdict != OpenResult::Ready && verdict != OpenResult::ReadOnly) {
    CloseHandle();
    return verdict;
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  // From here on nothing waits for a lock during play; Close() waits a bounded time.
  sqlite3_busy_timeout(db, 0);
  return verdict;
}

std::vector<SaveTableShape> SaveDatabase::KnownTables() const {
  std::vector<SaveTableShape> known;
  for (const SaveParticipant* participant : participants) {
    std::vector<SaveTableShape> tables = participant->Tables();
    known.insert(known.end(), tables.begin(), tables.end());
  }
  return known;
}

SaveDatabase::OpenResult SaveDatabase::QuickCheck(std::string& problem) {
  sqlite3_stmt* check = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(check);
  OpenResult verdict = OpenResult::Ready;
  if (rc != SQLITE_ROW) {
    problem = sqlite3_errmsg(db);
    verdict = IsDamageCode(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
  } else if (const unsigned char* text = sqlite3_column_text(check, 0);
             !text || std::string_view(reinterpret_cast<const char*>(text)) != "ok") {
    // The first line of the report is enough to say what is wrong.
    std::string_view report = text ? reinterpret_cast<const char*>(text) : "no verdict";
    problem = "quick check: " + std::string(report.substr(0, report.find('\n')));
    verdict = OpenResult::Damaged;
  }
  sqlite3_finalize(check);
  return verdict;
}

bool SaveDatabase::Configure(std::string& problem) {
  sqlite3_stmt* journal = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &journal, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(journal);
  bool wal = rc == SQLITE_ROW && sqlite3_column_text(journal, 0) &&
             std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(journal, 0))) == "wal";
  if (!wal) problem = rc == SQLITE_ROW ? "cannot switch to WAL mode" : sqlite3_errmsg(db);
  sqlite3_finalize(journal);
  if (!wal) return false;
  std::string settings =
      "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=" + std::to_string(WAL_CHECKPOINT_PAGES) +
      "; PRAGMA journal_size_limit=" + std::to_string(WAL_SIZE_LIMIT);
  if (sqlite3_exec(db, settings.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    problem = sqlite3_errmsg(db);
    return false;
  }
  return true;
}

bool SaveDatabase::KeepAside(const char* why, std::string& problem) {
  CloseHandle();
  fs::path aside = FreeAsideName(filePath, std::time(nullptr), why);
  std::error_code ec;
  fs::rename(filePath, aside, ec);
  if (ec) {
    problem = ec.message();
    return false;
  }
  keptAside = aside;
  // The side files belong with their file; a stale WAL or journal beside a fresh file would be replayed into it.
  for (const char* suffix : SIDE_FILES) {
    fs::path side = WithSuffix(filePath, suffix);
    if (!fs::exists(side, ec)) continue;
    fs::rename(side, WithSuffix(aside, suffix), ec);
    if (ec) {
      problem = "kept the file as " + aside.string() + " but not its " + suffix + ": " + ec.message();
      return false;
    }
  }
  return true;
}

fs::path SaveDatabase::FreeAsideName(const fs::path& file, std::time_t when, const char* why) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  fs::path base = WithSuffix(file, ".");
  base += why;
  base += "-";
  base += stamp;
  fs::path candidate = base;
  for (int n = 2; AnyExists(candidate); ++n) {
    candidate = base;
    candidate += "-" + std::to_string(n);
  }
  return candidate;
}

fs::path SaveDatabase::DefaultDataDir(std::string_view appName) {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / appName;
  const char* home = std::getenv("HOME");
  if (home && *home) return fs::path(home) / ".local" / "share" / appName;
  return fs::current_path() / (std::string(appName) + "-data");
}

void SaveDatabase::CloseHandle() {
  checkpointer.Stop();  // its connection goes first, so that this one folds the WAL in as it closes
  statements.clear();
  if (db) sqlite3_close_v2(db);
  db = nullptr;
}

bool SaveDatabase::Close() {
  bool kept = true;
  if (db && mode == Mode::Writable && (IsDirty() || durableOwed)) {
    // The last chance: wait a while for a lock another program holds, then say what is lost.
    sqlite3_busy_timeout(db, QUIT_WAIT_MS);
    quitting = true;  // the one line below replaces the usual report
    kept = Flush(FlushKind::Durable);
    quitting = false;
    if (!kept) {
      Log::Error("Progress since the last save could not be written to {} ({}); it is lost", filePath.string(),
                 firstError.empty() ? "a participant could not write" : firstError);
    }
  }
  CloseHandle();
  directoryLock.Release();
  mode = Mode::Closed;
  return kept;
}

void SaveDatabase::Register(SaveParticipant& participant) {
  if (participant.database == this) return;
  if (participant.database) participant.database->Unregister(participant);
  participants.push_back(&participant);
  written.reserve(participants.size());
  participant.database = this;
  if (IsOpen()) LoadParticipant(participant);
}

void SaveDatabase::Unregister(SaveParticipant& participant) {
  std::erase(participants, &participant);
  std::erase(written, &participant);
  if (participant.database == this) participant.database = nullptr;
}

void SaveDatabase::LoadParticipant(SaveParticipant& participant) {
  if (mode != Mode::ReadOnly) {
    if (participant.CreateSchema(*this)) participant.Load(*this);
    return;
  }
  // A read-only save cannot gain the tables it lacks; a participant whose tables are missing has nothing to load.
  quietErrors = true;
  int errorsBefore = errorCount;
  bool ready = participant.CreateSchema(*this);
  quietErrors = false;
  if (ready && errorCount == errorsBefore) participant.Load(*this);
}

bool SaveDatabase::IsDirty() const {
  return std::any_of(participants.begin(), participants.end(), [](const SaveParticipant* p) { return p->IsDirty(); });
}

bool SaveDatabase::Flush(FlushKind kind) {
  if (flushing) return false;
  sinceFlush = 0;
  bool durable = kind == FlushKind::Durable || durableOwed;
  if (!IsDirty() && !(durable && unsynced)) return true;
  if (mode != Mode::Writable) return false;
  if (walPages >= WAL_BACKLOG_PAGES && checkpointer.IsBusy()) {
    // Not an error: the changes go with the first flush after the checkpoint (a second or so later).
    if (!durable) return false;
    // An explicit save waits for its sync anyway; it waits for the checkpoint first.
    checkpointer.WaitIdle();
  }
  flushing = true;
  bool ok = WriteTransaction(durable ? FlushKind::Durable : FlushKind::Background);
  flushing = false;
  if (ok) {
    browser_storage::Persist();
    if (failureSaid) Log::Info("Saving to {} works again", filePath.string());
    failureSaid = false;
    unsynced = !durable;
    durableOwed = false;
  } else {
    durableOwed = durableOwed || kind == FlushKind::Durable;
    ReportFlushFailure();
  }
  return ok;
}

bool SaveDatabase::WriteTransaction(FlushKind kind) {
  bool durable = kind == FlushKind::Durable;
  if (durable) Prepare("PRAGMA synchronous=FULL").Run();
  // A durable save with nothing pending still has to put earlier, unsynced commits on disk: rewriting
  // the header's version makes a commit, and a commit at FULL syncs the whole WAL.
  bool ok = CommitParticipants(durable && !IsDirty());
  if (durable) Prepare("PRAGMA synchronous=NORMAL").Run();
  return ok;
}

bool SaveDatabase::CommitParticipants(bool touchHeader) {
  int errorsBefore = errorCount;
  firstError.clear();
  firstErrorCode = 0;
  written.clear();
  bool ok = Prepare("BEGIN IMMEDIATE").Run();
  if (ok && touchHeader) ok = Prepare(touchHeaderSql).Run();
  for (std::size_t i = 0; ok && i < participants.size(); ++i) {
    SaveParticipant* participant = participants[i];
    if (!participant->IsDirty()) continue;
    written.push_back(participant);
    ok = participant->WriteDirty(*this);
  }
  ok = ok && errorCount == errorsBefore && Prepare("COMMIT").Run();
  if (ok) {
    for (SaveParticipant* participant : written) participant->OnCommitted();
    written.clear();
    return true;
  }
  if (!sqlite3_get_autocommit(db)) Prepare("ROLLBACK").Run();
  written.clear();
  if (firstError.empty()) firstError = "a participant could not write";
  return false;
}

// Said once per spell of failures: a flush is tried every second, and a line a second says nothing new.
void SaveDatabase::ReportFlushFailure() {
  if (quitting) return;
  int primary = firstErrorCode & 0xff;
  if (primary == SQLITE_READONLY) {
    // The file or its directory stopped accepting writes; trying again every second cannot help.
    mode = Mode::ReadOnly;
    Log::Error("Save file {} cannot be written any more ({}); progress will not be saved", filePath.string(),
               firstError);
    return;
  }
  if (failureSaid) return;
  failureSaid = true;
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
    Log::Warn("Save file {} is locked by another program; saving waits until it is free", filePath.string());
    return;
  }
  Log::Error("Saving failed ({}); the changes are kept for the next save", firstError);
}

void SaveDatabase::Tick(float unscaledDeltaTime) {
  if (unscaledDeltaTime > 0) sinceFlush = std::min(sinceFlush + unscaledDeltaTime, FLUSH_INTERVAL);
  if (sinceFlush < FLUSH_INTERVAL || mode != Mode::Writable || !IsDirty()) return;
  Flush();
}

bool SaveDatabase::Execute(std::string_view sql) {
  if (!db) return false;
  std::string text(sql);
  if (sqlite3_exec(db, text.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  ReportError(sql);
  return false;
}

SaveStatement& SaveDatabase::Prepare(std::string_view sql) {
  invalidStatement.Reset();
  if (!db) return invalidStatement;
  auto found = statements.find(sql);
  if (found != statements.end()) {
    found->second->Reset();
    return *found->second;
  }
  sqlite3_stmt* statement = nullptr;
  int rc =
      sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
  if (rc != SQLITE_OK || !statement) {
    sqlite3_finalize(statement);
    ReportError(sql);
    return invalidStatement;
  }
  auto& slot = statements[std::string(sql)];
  slot = std::make_unique<SaveStatement>(*this, statement, sql);
  return *slot;
}

void SaveDatabase::ReportError(std::string_view sql) {
  ++errorCount;
  if (quietErrors) return;
  std::string message = LastError() + " (in " + std::string(sql) + ")";
  if (flushing) {
    // Inside a flush the one summary line says what went wrong.
    if (firstError.empty()) {
      firstError = message;
      firstErrorCode = db ? sqlite3_extended_errcode(db) : 0;
    }
    return;
  }
  Log::Error("Save database error: {}", message);
}

int SaveDatabase::ChangedRows() const { return db ? sqlite3_changes(db) : 0; }

std::string SaveDatabase::LastError() const { return db ? sqlite3_errmsg(db) : "no database open"; }
