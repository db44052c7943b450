/*
 * Wraps one prepared SQLite statement so that a chain of calls can be checked once at its end. An
 * error in a Bind or a Step is reported to the owner and sets failed; Step then refuses to go on
 * and Run returns false. Reset clears that state for the next use.
 */
#include "platform/storage/save_statement.h"

#include <sqlite3.h>

#include "platform/core/log.h"
#include "platform/storage/save_database.h"

SaveStatement::SaveStatement(SaveDatabase& owner_, sqlite3_stmt* statement_, std::string_view sql_)
    : owner(&owner_), statement(statement_), sql(sql_) {}

SaveStatement::~SaveStatement() {
  if (statement) sqlite3_finalize(statement);
}

void SaveStatement::Fail() {
  failed = true;
  if (!owner) return;
  owner->ReportError(sql);
}

void SaveStatement::CheckBind(int rc) {
  if (rc != SQLITE_OK) Fail();
}

SaveStatement& SaveStatement::Bind(int index, int value) {
  if (statement) CheckBind(sqlite3_bind_int(statement, index, value));
  return *this;
}

SaveStatement& SaveStatement::Bind(int index, std::int64_t value) {
  if (statement) CheckBind(sqlite3_bind_int64(statement, index, value));
  return *this;
}

SaveStatement& SaveStatement::Bind(int index, double value) {
  if (statement) CheckBind(sqlite3_bind_double(statement, index, value));
  return *this;
}

SaveStatement& SaveStatement::Bind(int index, std::string_view value) {
  if (statement) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the viewed text may go away right after the
    // call. The size is passed because a view need not end in a zero.
    CheckBind(sqlite3_bind_text64(statement, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
  }
  return *this;
}

SaveStatement& SaveStatement::Bind(int index, std::nullptr_t) {
  if (statement) CheckBind(sqlite3_bind_null(statement, index));
  return *this;
}

bool SaveStatement::Step() {
  // A failed Bind stops the statement here, so it never runs with that parameter missing.
  if (!statement || failed) return false;
  int rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) Fail();
  return false;
}

bool SaveStatement::Run() {
  while (Step()) {
  }
  return statement && !failed;
}

void SaveStatement::Reset() {
  failed = false;
  if (!statement) return;
  sqlite3_reset(statement);
  // sqlite3_reset keeps the bindings, so a parameter left unbound in the next use would otherwise
  // carry its last value.
  sqlite3_clear_bindings(statement);
}

std::int64_t SaveStatement::ColumnInt64(int column) const {
  return statement ? sqlite3_column_int64(statement, column) : 0;
}

// Keeps only the low 32 bits of a larger integer; use ColumnInt64 where the range must be checked.
int SaveStatement::ColumnInt(int column) const { return statement ? sqlite3_column_int(statement, column) : 0; }

double SaveStatement::ColumnDouble(int column) const {
  return statement ? sqlite3_column_double(statement, column) : 0.0;
}

std::string_view SaveStatement::ColumnText(int column) const {
  if (!statement) return {};
  const unsigned char* text = sqlite3_column_text(statement, column);
  if (!text) return {};
  // The size is asked for after the text, since fetching the text may convert the value and change
  // its length.
  return {reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

SaveStatement::ColumnKind SaveStatement::ColumnType(int column) const {
  if (!statement) return ColumnKind::Null;
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: return ColumnKind::Integer;
    case SQLITE_FLOAT: return ColumnKind::Real;
    case SQLITE_TEXT: return ColumnKind::Text;
    case SQLITE_BLOB: return ColumnKind::Blob;
    default: return ColumnKind::Null;
  }
}
