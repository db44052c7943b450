#include "platform/storage/save_database.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/core/log.h"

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

bool AnyExists(const fs::path& file) {
  std::error_code ec;
  for (const char* suffix : SIDE_FILES) {
    if (fs::exists(WithSuffix(file, suffix), ec)) return true;
  }
  return fs::exists(file, ec);
}

}  // namespace

SaveDatabase::SaveDatabase() = default;

SaveDatabase::~SaveDatabase() {
  Close();
  for (SaveParticipant* participant : participants) participant->database = nullptr;
}

bool SaveDatabase::Open(const fs::path& dataDir) {
  Close();
  keptAside.clear();
  filePath = dataDir / FILE_NAME;
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec) {
    Log::Error("Cannot create the data directory {} ({}); playing without saving", dataDir.string(), ec.message());
    return false;
  }
  std::string problem;
  OpenResult result = OpenChecked(problem);
  if (result == OpenResult::Damaged) {
    std::string moveProblem;
    if (!KeepAside(moveProblem)) {
      Log::Error("Save file {} is damaged ({}) and could not be moved aside ({}); playing without saving",
                 filePath.string(), problem, moveProblem);
      return false;
    }
    std::string freshProblem;
    if (OpenChecked(freshProblem) != OpenResult::Ready) {
      Log::Error("Save file {} was damaged ({}) and is kept as {}, but a fresh one cannot be created ({}); "
                 "playing without saving",
                 filePath.string(), problem, keptAside.string(), freshProblem);
      return false;
    }
    Log::Error("Save file {} was damaged ({}); kept it as {} and started a fresh save", filePath.string(), problem,
               keptAside.string());
  } else if (result == OpenResult::Unavailable) {
    Log::Error("Cannot open save file {} ({}); playing without saving", filePath.string(), problem);
    return false;
  }
  for (std::size_t i = 0; i < participants.size(); ++i) LoadParticipant(*participants[i]);
  return true;
}

SaveDatabase::OpenResult SaveDatabase::OpenChecked(std::string& problem) {
  std::error_code ec;
  if (fs::exists(filePath, ec) && !fs::is_regular_file(filePath, ec)) {
    problem = "not a regular file";
    return OpenResult::Unavailable;
  }
  if (LacksDatabaseHeader(filePath)) {
    problem = "file is not a database";
    return OpenResult::Damaged;
  }
  int rc = sqlite3_open_v2(filePath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    problem = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    CloseHandle();
    return IsDamageCode(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
  // A damaged file must be kept exactly as found: closing after the check must not fold its WAL in.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  OpenResult verdict = QuickCheck(problem);
  if (verdict != OpenResult::Ready) {
    CloseHandle();
    return verdict;
  }
  if (!Configure(problem)) {
    int code = sqlite3_extended_errcode(db);
    CloseHandle();
    return IsDamageCode(code) ? OpenResult::Damaged : OpenResult::Unavailable;
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return OpenResult::Ready;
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
  sqlite3_stmt* mode = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &mode, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(mode);
  bool wal = rc == SQLITE_ROW && sqlite3_column_text(mode, 0) &&
             std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0))) == "wal";
  if (!wal) problem = rc == SQLITE_ROW ? "cannot switch to WAL mode" : sqlite3_errmsg(db);
  sqlite3_finalize(mode);
  if (!wal) return false;
  if (sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK) {
    problem = sqlite3_errmsg(db);
    return false;
  }
  return true;
}

bool SaveDatabase::KeepAside(std::string& problem) {
  fs::path aside = FreeAsideName(filePath, std::time(nullptr));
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

fs::path SaveDatabase::FreeAsideName(const fs::path& file, std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  fs::path base = WithSuffix(file, ".corrupt-");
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
  statements.clear();
  if (db) sqlite3_close_v2(db);
  db = nullptr;
}

void SaveDatabase::Close() {
  if (!db) return;
  Flush();
  CloseHandle();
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
  if (participant.CreateSchema(*this)) participant.Load(*this);
}

bool SaveDatabase::IsDirty() const {
  return std::any_of(participants.begin(), participants.end(), [](const SaveParticipant* p) { return p->IsDirty(); });
}

bool SaveDatabase::Flush() {
  if (flushing) return false;
  sinceFlush = 0;
  if (!IsDirty()) return true;
  if (!db) return false;
  flushing = true;
  bool ok = WriteTransaction();
  flushing = false;
  return ok;
}

bool SaveDatabase::WriteTransaction() {
  int errorsBefore = errorCount;
  firstError.clear();
  written.clear();
  bool ok = Prepare("BEGIN IMMEDIATE").Run();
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
  std::string_view reason = errorCount != errorsBefore ? std::string_view(firstError) : "a participant could not write";
  Log::Error("Saving failed ({}); the changes are kept for the next save", reason);
  return false;
}

void SaveDatabase::Tick(float unscaledDeltaTime) {
  if (unscaledDeltaTime > 0) sinceFlush = std::min(sinceFlush + unscaledDeltaTime, FLUSH_INTERVAL);
  if (sinceFlush < FLUSH_INTERVAL || !db || !IsDirty()) return;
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
  int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement,
                              nullptr);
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
  std::string message = LastError() + " (in " + std::string(sql) + ")";
  if (flushing) {
    // Inside a flush the one summary line says what went wrong.
    if (firstError.empty()) firstError = message;
    return;
  }
  Log::Error("Save database error: {}", message);
}

std::string SaveDatabase::LastError() const { return db ? sqlite3_errmsg(db) : "no database open"; }
