// Helpers for save tests: a minimal participant and a second, independent connection to the file.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include <sqlite3.h>
#include <unistd.h>

#include "platform/storage/save_database.h"

// Keeps name -> number pairs in the table test_items.
class TestParticipant final : public SaveParticipant {
 public:
  ~TestParticipant() override { FlushAndDetach(); }

  void Set(const std::string& key, int value) {
    values[key] = value;
    pending[key] = value;
  }
  std::optional<int> Get(const std::string& key) const {
    auto found = values.find(key);
    return found == values.end() ? std::nullopt : std::optional<int>(found->second);
  }

  std::vector<SaveTableShape> Tables() const override { return {{"test_items", {"k", "v"}}}; }
  bool CreateSchema(SaveDatabase& database) override {
    return database.Execute("CREATE TABLE IF NOT EXISTS test_items (k TEXT PRIMARY KEY, v INTEGER NOT NULL)");
  }
  void Load(SaveDatabase& database) override {
    ++loads;
    SaveStatement& rows = database.Prepare("SELECT k, v FROM test_items");
    while (rows.Step()) values[std::string(rows.ColumnText(0))] = rows.ColumnInt(1);
  }
  bool IsDirty() const override { return !pending.empty(); }
  bool WriteDirty(SaveDatabase& database) override {
    ++writes;
    if (failWrites) return false;
    for (const auto& [key, value] : pending) {
      if (!database.Prepare("INSERT OR REPLACE INTO test_items (k, v) VALUES (?1, ?2)").BindAll(key, value).Run()) {
        return false;
      }
    }
    return true;
  }
  void OnCommitted() override { pending.clear(); }

  std::map<std::string, int> values;
  std::map<std::string, int> pending;
  bool failWrites = false;
  int loads = 0;
  int writes = 0;
};

// A second connection, as another process would see the file.
class RawConnection {
 public:
  explicit RawConnection(const std::filesystem::path& file) {
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(db, 1000);
  }
  ~RawConnection() { sqlite3_close_v2(db); }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  // First column of the first row as text; nullopt when there is no row or the query fails.
  std::optional<std::string> Text(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    std::optional<std::string> result;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(statement, 0);
      result = text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(statement);
    return result;
  }
  bool Exec(const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }

 private:
  sqlite3* db = nullptr;
};

// File permissions mean nothing to root: a root test process acts as "nobody" while this lives, so a
// read-only file or directory is read-only to it. Without root it does nothing.
class ActingUnprivileged {
 public:
  static constexpr uid_t NOBODY = 65534;
  ActingUnprivileged() {
    if (geteuid() != 0) return;
    dropped = seteuid(NOBODY) == 0;
    failed = !dropped;
  }
  ~ActingUnprivileged() {
    if (dropped && seteuid(0) != 0) std::abort();
  }
  ActingUnprivileged(const ActingUnprivileged&) = delete;
  ActingUnprivileged& operator=(const ActingUnprivileged&) = delete;
  // True when permissions cannot be made to apply (root that cannot drop).
  bool Failed() const { return failed; }

 private:
  bool dropped = false;
  bool failed = false;
};

// A save made read-only one way or the other; `name` is the word the game's message uses for it.
struct ReadOnlyCase {
  const char* name;
  std::filesystem::perms directory;
  std::filesystem::perms file;
};

namespace read_only_perms {
using std::filesystem::perms;
constexpr perms READ = perms::owner_read | perms::group_read | perms::others_read;
constexpr perms READ_WRITE = READ | perms::owner_write | perms::group_write | perms::others_write;
constexpr perms LISTABLE = READ | perms::owner_exec | perms::group_exec | perms::others_exec;
}  // namespace read_only_perms

inline const ReadOnlyCase READ_ONLY_CASES[] = {
    {"file", std::filesystem::perms::all, read_only_perms::READ},
    {"directory", read_only_perms::LISTABLE, read_only_perms::READ_WRITE},
};
