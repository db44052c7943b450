/*
 * Keeps balances in memory and the names of changed ones in pending. SetFunds fills pending, a
 * flush writes those rows through WriteDirty, and OnCommitted empties it once they are stored.
 * Names are lowered before they become keys, in memory and in the table.
 */
#include "platform/storage/store_package.h"

#include <cstdint>
#include <limits>

#include "platform/core/log.h"
#include "platform/storage/save_database.h"

StorePackage::~StorePackage() { FlushAndDetach(); }

int StorePackage::GetFunds(std::string_view currency) const {
  auto it = funds.find(currency);
  return it == funds.end() ? 0 : it->second;
}

// An unchanged amount is still marked pending and raises the event.
void StorePackage::SetFunds(std::string_view currency, int amount) {
  auto it = funds.find(currency);
  if (it == funds.end()) it = funds.emplace(string_keys::ToLower(currency), 0).first;
  it->second = amount;
  if (pending.find(currency) == pending.end()) pending.insert(string_keys::ToLower(currency));
  dataUpdated.Invoke();
}

bool StorePackage::Save() {
  SaveDatabase* db = Database();
  // Commits the pending changes of the other participants too; the result is false without a
  // database.
  return db && db->Flush(SaveDatabase::FlushKind::Durable);
}

bool StorePackage::CreateSchema(SaveDatabase& database) {
  return database.Execute(
      "CREATE TABLE IF NOT EXISTS store_funds (currency TEXT PRIMARY KEY, amount INTEGER NOT NULL)");
}

void StorePackage::Load(SaveDatabase& database) {
  SaveStatement& s = database.Prepare("SELECT currency, amount FROM store_funds");
  int skipped = 0;
  while (s.Step()) {
    std::string name = string_keys::ToLower(s.ColumnText(0));
    std::int64_t amount = s.ColumnInt64(1);
    // An amount beyond the int range is not one this game wrote; reading it as an int would wrap it.
    if (name.empty() || s.ColumnType(1) != SaveStatement::ColumnKind::Integer ||
        amount < std::numeric_limits<int>::min() || amount > std::numeric_limits<int>::max()) {
      ++skipped;
      continue;
    }
    // A change made before the database opened wins over the stored row: with coins set to 50 and
    // 20 on file, 50 stays and the next flush writes it.
    if (pending.count(name)) continue;
    funds[name] = static_cast<int>(amount);
  }
  if (skipped > 0) Log::Warn("Store: skipped {} stored funds that could not be read", skipped);
}

bool StorePackage::WriteDirty(SaveDatabase& database) {
  for (const std::string& name : pending) {
    SaveStatement& s = database.Prepare(
        "INSERT INTO store_funds (currency, amount) VALUES (?, ?) "
        "ON CONFLICT(currency) DO UPDATE SET amount = excluded.amount");
    // pending is left alone, so after a rollback the same names are tried again.
    if (!s.BindAll(std::string_view(name), GetFunds(name)).Run()) return false;
  }
  return true;
}
