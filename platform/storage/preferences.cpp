/*
 * Keeps typed values in a hash map that answers the reads, and tracks which keys may differ from
 * the stored table. Setters and deletes change the map at once and mark the key pending; a flush
 * has WriteDirty turn the pending keys into SQL inside the database's transaction, and OnCommitted
 * forgets them only after the commit succeeds. Load goes the other way, copying rows into the map
 * but yielding to pending keys. A separate flag stands for a pending wipe of the whole table.
 */
#include "platform/storage/preferences.h"

#include <cmath>
#include <limits>

#include "platform/core/log.h"
#include "platform/core/saturating.h"
#include "platform/storage/save_database.h"

namespace {

// Stored in the type column and compared by Load, so changing one makes existing rows of that type
// unreadable.
constexpr const char* TYPE_INT = "int";
constexpr const char* TYPE_FLOAT = "float";
constexpr const char* TYPE_STRING = "string";

}  // namespace

// Called here, not left to the base destructor, because by then the maps would be gone and virtual
// calls would no longer reach this class.
Preferences::~Preferences() { FlushAndDetach(); }

const Preferences::Value* Preferences::Find(std::string_view key) const {
  auto found = values.find(key);
  return found == values.end() ? nullptr : &found->second;
}

// Reuses a node from the pool when there is one; together the set and the pool never own more
// nodes than were once pending at the same time.
void Preferences::MarkPending(std::string_view key) {
  if (pendingKeys.find(key) != pendingKeys.end()) return;
  if (spareKeys.empty()) {
    pendingKeys.emplace(key);
    return;
  }
  PendingKeys::node_type node = std::move(spareKeys.back());
  spareKeys.pop_back();
  // A set element's key is const in place; only an extracted node lets it be rewritten.
  node.value().assign(key);
  pendingKeys.insert(std::move(node));
}

void Preferences::ClearPending() {
  while (!pendingKeys.empty()) spareKeys.push_back(pendingKeys.extract(pendingKeys.begin()));
}

bool Preferences::IsPending(std::string_view key) const {
  return deleteAllPending || pendingKeys.find(key) != pendingKeys.end();
}

// Setting an equal value still moves the revision and marks the key.
void Preferences::Put(std::string_view key, Value value) {
  ++changes;
  auto found = values.find(key);
  if (found != values.end()) {
    found->second = std::move(value);
  } else {
    values.emplace(std::string(key), std::move(value));
  }
  MarkPending(key);
}

void Preferences::SetInt(std::string_view key, int value) { Put(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Put(key, value); }
void Preferences::SetBool(std::string_view key, bool value) { Put(key, value ? 1 : 0); }

void Preferences::SetString(std::string_view key, std::string_view value) {
  auto found = values.find(key);
  if (found != values.end()) {
    if (auto* text = std::get_if<std::string>(&found->second)) {
      text->assign(value);  // reuse the string's buffer
      ++changes;
      MarkPending(key);
      return;
    }
  }
  Put(key, std::string(value));
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
  const Value* value = Find(key);
  if (!value) return defaultValue;
  if (auto* i = std::get_if<int>(value)) return *i;
  if (auto* f = std::get_if<float>(value)) return std::isnan(*f) ? defaultValue : saturating::Truncate(*f);
  return defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
  const Value* value = Find(key);
  if (!value) return defaultValue;
  if (auto* f = std::get_if<float>(value)) return *f;
  // Ints beyond 24 bits may round: 16777217 becomes 16777216.
  if (auto* i = std::get_if<int>(value)) return static_cast<float>(*i);
  return defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
  const Value* value = Find(key);
  if (value) {
    if (auto* text = std::get_if<std::string>(value)) return *text;
  }
  return std::string(defaultValue);
}

bool Preferences::GetBool(std::string_view key, bool defaultValue) const {
  const Value* value = Find(key);
  if (!value) return defaultValue;
  if (auto* i = std::get_if<int>(value)) return *i != 0;
  // 0.5 is true here although GetInt truncates it to 0.
  if (auto* f = std::get_if<float>(value)) return std::isnan(*f) ? defaultValue : *f != 0.0f;
  return defaultValue;
}

bool Preferences::HasKey(std::string_view key) const { return Find(key) != nullptr; }

std::optional<Preferences::Type> Preferences::TypeOf(std::string_view key) const {
  const Value* value = Find(key);
  if (!value) return std::nullopt;
  // Type lists its members in the order of the variant's alternatives; the cast depends on that.
  return static_cast<Type>(value->index());
}

void Preferences::DeleteKey(std::string_view key) {
  ++changes;
  auto found = values.find(key);
  if (found != values.end()) values.erase(found);
  // Pending even when not held: a stored row of that key must go too, also one not loaded yet.
  MarkPending(key);
}

void Preferences::DeleteAll() {
  ++changes;
  values.clear();
  // Earlier changes are moot once the table is emptied; keys set from now on are pending again and
  // are written after the wipe.
  ClearPending();
  deleteAllPending = true;
}

bool Preferences::Save() {
  SaveDatabase* database = Database();
  if (!database || !database->IsOpen()) return false;
  return database->Flush(SaveDatabase::FlushKind::Durable) && !IsDirty();
}

bool Preferences::CreateSchema(SaveDatabase& database) {
  // The value column has no declared type, so SQLite keeps integers, reals and text as they were
  // bound, and Load can check the kind against the type.
  return database.Execute(
      "CREATE TABLE IF NOT EXISTS preferences ("
      "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)");
}

void Preferences::Load(SaveDatabase& database) {
  if (deleteAllPending) return;  // everything stored is about to be deleted
  ++changes;
  SaveStatement& rows = database.Prepare("SELECT key, type, value FROM preferences");
  int skipped = 0;
  while (rows.Step()) {
    using Kind = SaveStatement::ColumnKind;
    if (rows.ColumnType(0) != Kind::Text) {
      ++skipped;
      continue;
    }
    std::string_view key = rows.ColumnText(0);
    if (IsPending(key)) continue;  // changed here since the last commit: memory is newer
    std::string_view type = rows.ColumnText(1);
    Kind kind = rows.ColumnType(2);
    std::int64_t integer = rows.ColumnInt64(2);
    // An integer outside the int range, such as 3000000000, is skipped rather than wrapped.
    if (type == TYPE_INT && kind == Kind::Integer && integer >= std::numeric_limits<int>::min() &&
        integer <= std::numeric_limits<int>::max()) {
      values.insert_or_assign(std::string(key), Value(static_cast<int>(integer)));
    } else if (type == TYPE_FLOAT && (kind == Kind::Real || kind == Kind::Integer)) {
      values.insert_or_assign(std::string(key), Value(static_cast<float>(rows.ColumnDouble(2))));
    } else if (type == TYPE_FLOAT && kind == Kind::Null) {
      // SQLite stores a NaN as NULL.
      values.insert_or_assign(std::string(key), Value(std::numeric_limits<float>::quiet_NaN()));
    } else if (type == TYPE_STRING && kind == Kind::Text) {
      values.insert_or_assign(std::string(key), Value(std::string(rows.ColumnText(2))));
    } else {
      ++skipped;
    }
  }
  if (skipped > 0) Log::Warn("Preferences: skipped {} stored entries that could not be read", skipped);
}

// Runs inside the caller's transaction; returning false makes it roll back, and the pending marks
// stay for the next flush.
bool Preferences::WriteDirty(SaveDatabase& database) {
  if (deleteAllPending && !database.Prepare("DELETE FROM preferences").Run()) return false;
  for (const std::string& key : pendingKeys) {
    const Value* value = Find(key);
    // A pending key without a value was deleted.
    if (!value) {
      if (!database.Prepare("DELETE FROM preferences WHERE key = ?1").Bind(1, key).Run()) return false;
      continue;
    }
    SaveStatement& upsert =
        database.Prepare("INSERT OR REPLACE INTO preferences (key, type, value) VALUES (?1, ?2, ?3)");
    upsert.Bind(1, key);
    if (auto* i = std::get_if<int>(value)) {
      upsert.Bind(2, TYPE_INT).Bind(3, *i);
    } else if (auto* f = std::get_if<float>(value)) {
      // Every finite float fits a double exactly, so Load's cast restores the same value.
      upsert.Bind(2, TYPE_FLOAT).Bind(3, static_cast<double>(*f));
    } else {
      upsert.Bind(2, TYPE_STRING).Bind(3, std::get<std::string>(*value));
    }
    if (!upsert.Run()) return false;
  }
  return true;
}

void Preferences::OnCommitted() {
  ClearPending();
  deleteAllPending = false;
}
