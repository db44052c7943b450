// What a save file holds, read through a connection of its own the way another process would see it:
// the integrity verdict, the world variables, the integer preferences and the keys of the store tables.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <sqlite3.h>

struct SaveSnapshot {
  // The mark a completed mission (or goal) leaves in the preferences.
  static constexpr int64_t COMPLETED = -1;

  bool exists = false;
  // "ok", or SQLite's first complaint.
  std::string integrity;
  std::map<std::string, int64_t> variables;                // world_variables, by lowercased name
  std::map<std::string, int64_t> preferences;              // preferences with integer values
  std::map<std::string, std::set<std::string>> storeKeys;  // store_* tables: their first column

  std::optional<int64_t> Variable(const std::string& name) const { return Find(variables, name); }
  std::optional<int64_t> Preference(const std::string& key) const { return Find(preferences, key); }
  std::set<std::string> CompletedMarkers() const {
    std::set<std::string> out;
    for (const auto& [key, value] : preferences)
      if (value == COMPLETED) out.insert(key);
    return out;
  }

  // Never creates the file and never folds its WAL in (a checkpoint on close would hide what a
  // later open of the game has to recover).
  static SaveSnapshot Read(const std::filesystem::path& file) {
    SaveSnapshot s;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
      s.integrity = "no file";
      return s;
    }
    s.exists = true;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
      s.integrity = db ? sqlite3_errmsg(db) : "cannot open";
      sqlite3_close_v2(db);
      return s;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, 2000);
    s.integrity = FirstText(db, "PRAGMA integrity_check").value_or(sqlite3_errmsg(db));
    std::set<std::string> tables = Column(db, "SELECT name FROM sqlite_master WHERE type = 'table'");
    if (tables.count("world_variables")) s.variables = Pairs(db, "SELECT name, value FROM world_variables");
    if (tables.count("preferences"))
      s.preferences = Pairs(db, "SELECT key, value FROM preferences WHERE typeof(value) = 'integer'");
    for (const std::string& table : tables) {
      if (table.rfind("store_", 0) != 0) continue;
      // Table names come from the file's own schema; quoted as identifiers.
      s.storeKeys[table] = Column(db, "SELECT * FROM \"" + table + "\"");
    }
    sqlite3_close_v2(db);
    return s;
  }

 private:
  static std::optional<int64_t> Find(const std::map<std::string, int64_t>& map, const std::string& key) {
    auto found = map.find(key);
    return found == map.end() ? std::nullopt : std::optional<int64_t>(found->second);
  }

  static std::optional<std::string> FirstText(sqlite3* db, const std::string& sql) {
    std::optional<std::string> out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(st, 0);
      out = text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(st);
    return out;
  }

  static std::set<std::string> Column(sqlite3* db, const std::string& sql) {
    std::set<std::string> out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
      while (sqlite3_step(st) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(st, 0);
        out.insert(text ? reinterpret_cast<const char*>(text) : "");
      }
    }
    sqlite3_finalize(st);
    return out;
  }

  static std::map<std::string, int64_t> Pairs(sqlite3* db, const std::string& sql) {
    std::map<std::string, int64_t> out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
      while (sqlite3_step(st) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(st, 0);
        out[text ? reinterpret_cast<const char*>(text) : ""] = sqlite3_column_int64(st, 1);
      }
    }
    sqlite3_finalize(st);
    return out;
  }
};
