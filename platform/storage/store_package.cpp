#include "platform/storage/store_package.h"

#include "platform/core/log.h"
#include "platform/storage/save_database.h"

StorePackage::~StorePackage() { FlushAndDetach(); }

int StorePackage::GetFunds(std::string_view currency) const {
  auto it = funds.find(currency);
  return it == funds.end() ? 0 : it->second;
}

void StorePackage::SetFunds(std::string_view currency, int amount) {
  auto it = funds.find(currency);
  if (it == funds.end()) it = funds.emplace(string_keys::ToLower(currency), 0).first;
  it->second = amount;
  if (pending.find(currency) == pending.end()) pending.insert(string_keys::ToLower(currency));
  dataUpdated.Invoke();
}

bool StorePackage::Save() {
  SaveDatabase* db = Database();
  return db && db->Flush();
}

bool StorePackage::CreateSchema(SaveDatabase& database) {
  return database.Execute("CREATE TABLE IF NOT EXISTS store_funds (currency TEXT PRIMARY KEY, amount INTEGER NOT NULL)");
}

void StorePackage::Load(SaveDatabase& database) {
  SaveStatement& s = database.Prepare("SELECT currency, amount FROM store_funds");
  while (s.Step()) {
    std::string name = string_keys::ToLower(s.ColumnText(0));
    if (name.empty() || pending.count(name)) continue;
    funds[name] = s.ColumnInt(1);
  }
}

bool StorePackage::WriteDirty(SaveDatabase& database) {
  for (const std::string& name : pending) {
    SaveStatement& s = database.Prepare("INSERT INTO store_funds (currency, amount) VALUES (?, ?) "
                                        "ON CONFLICT(currency) DO UPDATE SET amount = excluded.amount");
    if (!s.BindAll(std::string_view(name), GetFunds(name)).Run()) return false;
  }
  return true;
}
