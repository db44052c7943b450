/*
 * Decides from a file's header and table list whether it is a save of ours, and brings such a save
 * up to the current version. Classify only reads and returns a verdict. Upgrade takes that verdict
 * and writes the missing steps and the stamp in one transaction, so a failure part way leaves the
 * file as it was. Nothing is kept between calls.
 */
#include "platform/storage/save_schema.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

#include <sqlite3.h>

namespace {

// STEPS[i] takes a save of version i + 1 to version i + 2. Version 1 is the first, so there are none yet;
// a layout change adds its step here and raises VERSION.
constexpr std::array<const char*, SaveSchema::VERSION - 1> STEPS = {};

// Empty when the SQL cannot be prepared or gives no row; Classify then takes 0, the value of an
// unset header field.
std::optional<std::int64_t> IntegerOf(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  std::optional<std::int64_t> result;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
    result = sqlite3_column_int64(statement, 0);
  sqlite3_finalize(statement);
  return result;
}

std::vector<std::string> TextsOf(sqlite3* db, const char* sql, const std::string& parameter = {}) {
  sqlite3_stmt* statement = nullptr;
  std::vector<std::string> result;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return result;
  if (!parameter.empty()) sqlite3_bind_text(statement, 1, parameter.c_str(), -1, SQLITE_TRANSIENT);
  while (sqlite3_step(statement) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(statement, 0);
    result.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
  }
  sqlite3_finalize(statement);
  return result;
}

bool Contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

SaveSchema::Verdict Foreign(std::string problem) { return {SaveSchema::Kind::Foreign, 0, false, std::move(problem)}; }

// A table of ours that lacks a column we read, or the first table an unstamped save should not hold.
std::optional<std::string> ShapeProblem(sqlite3* db, const std::vector<std::string>& tables,
                                        const std::vector<SaveTableShape>& known, bool stamped) {
  for (const std::string& table : tables) {
    bool ours = std::any_of(known.begin(), known.end(), [&](const SaveTableShape& s) { return s.name == table; });
    // A stamped save may hold more tables than the participants name; an unstamped one has only
    // its tables to show whose it is.
    if (!ours && !stamped) return "it holds a table \"" + table + "\" that no Pelka save has";
  }
  for (const SaveTableShape& shape : known) {
    // A table that is not there yet is no problem, since CreateSchema can add it.
    if (!Contains(tables, shape.name)) continue;
    std::vector<std::string> columns = TextsOf(db, "SELECT name FROM pragma_table_info(?1)", shape.name);
    for (const std::string& column : shape.columns)
      if (!Contains(columns, column)) return "its table \"" + shape.name + "\" has no column \"" + column + "\"";
  }
  return std::nullopt;
}

bool Run(sqlite3* db, const std::string& sql, std::string& problem) {
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  problem = sqlite3_errmsg(db);
  return false;
}

}  // namespace

SaveSchema::Verdict SaveSchema::Classify(sqlite3* db, const std::vector<SaveTableShape>& known) {
  std::int64_t application = IntegerOf(db, "PRAGMA application_id").value_or(0);
  std::int64_t version = IntegerOf(db, "PRAGMA user_version").value_or(0);
  // The escaped underscore is literal, so only SQLite's own sqlite_ tables are left out.
  std::vector<std::string> tables =
      TextsOf(db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
  bool stamped = application == APPLICATION_ID;
  if (application != 0 && !stamped) {
    char id[16];
    // The id is a signed 32-bit number widened to 64 bits, so the mask keeps a negative one to
    // eight digits: -1 prints as 0xffffffff.
    std::snprintf(id, sizeof id, "0x%08llx", static_cast<unsigned long long>(application & 0xffffffff));
    return Foreign(std::string("it belongs to another application (application id ") + id + ")");
  }
  // Tested before the columns, so a newer save with a changed layout is called newer and not
  // foreign.
  if (stamped && version > VERSION) {
    return {
        Kind::Newer, static_cast<int>(version), true,
        "it has save version " + std::to_string(version) + " and this Pelka reads up to " + std::to_string(VERSION)};
  }
  if (stamped && version < 1) return Foreign("it carries no save version");
  if (!stamped && version != 0) return Foreign("it carries another application's version " + std::to_string(version));
  if (!stamped && tables.empty()) return {Kind::Fresh, 0, false, {}};
  if (auto problem = ShapeProblem(db, tables, known, stamped)) return Foreign(*problem);
  return {Kind::Ours, stamped ? static_cast<int>(version) : 1, stamped, {}};
}

bool SaveSchema::Upgrade(sqlite3* db, const Verdict& verdict, std::string& problem) {
  if (verdict.stamped && verdict.version == VERSION) return true;
  // Takes the write lock at once, so a locked file fails here before any step has run.
  if (!Run(db, "BEGIN IMMEDIATE", problem)) return false;
  bool ok = true;
  // A fresh file has version 0 and is counted as 1, which keeps the index from going below 0.
  for (int from = std::max(verdict.version, 1); ok && from < VERSION; ++from) ok = Run(db, STEPS[from - 1], problem);
  ok = ok && Run(db, "PRAGMA application_id = " + std::to_string(APPLICATION_ID), problem) &&
       Run(db, "PRAGMA user_version = " + std::to_string(VERSION), problem) && Run(db, "COMMIT", problem);
  // Some errors make SQLite roll back by itself; autocommit is then on again and nothing is left
  // to undo. Run is not used here, so problem keeps the first message.
  if (!ok && !sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return ok;
}
