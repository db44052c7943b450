// A prepared SQLite statement owned by the SaveDatabase: bound parameters in, typed columns out.
// Parameter indices start at 1 and column indices at 0, as in SQLite.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;
class SaveDatabase;

class SaveStatement {
 public:
  enum class ColumnKind { Integer, Real, Text, Blob, Null };

  // An invalid statement: every call fails quietly (the failure was logged where it was made).
  SaveStatement() = default;
  SaveStatement(SaveDatabase& owner, sqlite3_stmt* statement, std::string_view sql);
  ~SaveStatement();
  SaveStatement(const SaveStatement&) = delete;
  SaveStatement& operator=(const SaveStatement&) = delete;

  bool IsValid() const { return statement != nullptr; }

  SaveStatement& Bind(int index, int value);
  SaveStatement& Bind(int index, std::int64_t value);
  SaveStatement& Bind(int index, double value);
  SaveStatement& Bind(int index, std::string_view value);
  SaveStatement& Bind(int index, const char* value) { return Bind(index, std::string_view(value)); }
  SaveStatement& Bind(int index, std::nullptr_t);

  // Binds parameters 1..n in order.
  template <typename... Args>
  SaveStatement& BindAll(const Args&... args) {
    int index = 0;
    (Bind(++index, args), ...);
    return *this;
  }

  // True while a row is ready to read; false when done or failed (Failed() tells which).
  bool Step();
  // Steps to the end; true on success.
  bool Run();
  bool Failed() const { return failed; }
  // Clears the bindings and rewinds, ready for another use.
  void Reset();

  std::int64_t ColumnInt64(int column) const;
  int ColumnInt(int column) const;
  double ColumnDouble(int column) const;
  // Valid until the next Step or Reset.
  std::string_view ColumnText(int column) const;
  ColumnKind ColumnType(int column) const;

  std::string_view Sql() const { return sql; }

 private:
  void CheckBind(int rc);
  void Fail();

  SaveDatabase* owner = nullptr;
  sqlite3_stmt* statement = nullptr;
  std::string sql;
  bool failed = false;
};
