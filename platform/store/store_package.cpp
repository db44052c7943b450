/*
 * Sells the catalogue's products and keeps what the player has: funds, purchased ids, selections
 * and player data. Buy settles virtual prices itself and hands real-money products to the purchase
 * service, which reports back through CompleteRealPurchase or FailPurchase. Each of the four kinds
 * of state has its own table and dirty flag; Load leaves dirty ones alone and WriteDirty writes
 * only those. The item views are derived from the catalogue and this state, and ReInitShopManager
 * rebuilds them.
 */
#include "platform/store/store_package.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "platform/core/log.h"
#include "platform/storage/save_database.h"
#include "platform/store/purchase_service.h"

namespace {

// Player data written as text ("3") reads as the number it spells.
int ReadAsInt(const nlohmann::json& value) {
  if (value.is_number()) return saturating::Truncate(value.get<double>());
  if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
  if (!value.is_string()) return 0;
  const std::string& text = value.get_ref<const std::string&>();
  int result = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), result);
  // The whole text must be a number that fits an int: "3" gives 3, while "3 coins", " 3", an empty
  // text and a number too large give 0.
  return ec == std::errc() && end == text.data() + text.size() ? result : 0;
}

}  // namespace

void StoreItemView::Init(const StoreProduct& product) {
  productId = product.id;
  title = product.title;
  description = product.description;
}

StorePackage::~StorePackage() { FlushAndDetach(); }

// Purchases and selections are kept by id and survive the change. Product pointers from the old
// catalogue and pointers to item views do not.
void StorePackage::SetCatalogue(StoreCatalogue newCatalogue) {
  catalogue = std::move(newCatalogue);
  ReInitShopManager();
}

std::vector<std::string> StorePackage::AllProductIds() const {
  std::vector<std::string> ids;
  for (const StoreGroup& g : catalogue.groups)
    for (const StoreProduct& p : g.products) ids.push_back(p.id);
  for (const StoreProduct& p : catalogue.upgrades) ids.push_back(p.id);
  return ids;
}

// Searches from the far end for the highest owned upgrade: with a1 and a2 owned out of a1, a2, a3
// it returns a2. With none owned it returns `id` itself, whether or not that is owned.
std::string StorePackage::GetCurrentUpgrade(const std::string& id) const {
  std::vector<std::string> chain = GetUpgrades(id);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    if (IsPurchased(*it)) return *it;
  return id;
}

// The first upgrade not owned, or an empty string when the chain is complete or there is none.
std::string StorePackage::GetNextUpgrade(const std::string& id) const {
  for (const std::string& upgrade : GetUpgrades(id))
    if (!IsPurchased(upgrade)) return upgrade;
  return {};
}

// The level is the place of the highest owned upgrade, not the number owned: with only the first
// and third of three owned, `level` goes 1, 1, 3 and the result is 3. This agrees with
// GetCurrentUpgrade.
int StorePackage::GetUpgradeLevel(const std::string& id) const {
  int level = 0, place = 0;
  catalogue.ForEachUpgradeAfter(id, [&](const std::string& upgrade) {
    ++place;
    if (IsPurchased(upgrade)) level = place;
  });
  return level;
}

// For virtual prices, all refusals come before the first change, so a failed purchase leaves funds
// and ownership as they were.
void StorePackage::Buy(const std::string& id) {
  const StoreProduct* product = catalogue.Find(id);
  if (!product) return FailPurchase("Unknown product " + id);
  // The outcome of a real-money sale may arrive after Buy has returned, so nothing is marked or
  // announced here.
  if (product->IsRealMoney()) {
    if (!purchaseService) return FailPurchase("Purchases with real money are not available");
    purchaseService->Purchase(*product);
    return;
  }
  if (!RequirementMet(product->requirement)) {
    return FailPurchase(product->requirement.label.empty() ? product->title + " is locked"
                                                           : product->requirement.label);
  }
  if (!product->IsConsumable() && IsPurchased(id)) return FailPurchase(product->title + " is already owned");
  // An upgrade is sold only after the one before it.
  const StoreProduct* base = catalogue.BaseOf(id);
  // BaseOf gives the product itself when it is no upgrade, so a different id means that `id` is
  // part of a chain.
  if (base && base->id != id) {
    std::vector<std::string> chain = GetUpgrades(base->id);
    auto at = std::find(chain.begin(), chain.end(), id);
    // The first upgrade has none before it and passes. For the third, at - 1 is the second, which
    // must be owned.
    if (at != chain.begin() && !IsPurchased(*(at - 1)))
      return FailPurchase("Buy the upgrade before " + product->title + " first");
  }
  // Every price is checked before any is taken: at 10 coins and 5 gems, a player short of gems
  // keeps the coins.
  for (const VirtualPrice& price : product->virtualPrices) {
    if (price.amount > 0 && GetFunds(price.currency) < price.amount)
      return FailPurchase("Not enough " + price.currency);
  }
  for (const VirtualPrice& price : product->virtualPrices) {
    // Amounts of 0 or less are passed over in both loops; subtracting a negative one would add
    // funds.
    if (price.amount > 0) IncreaseFunds(price.currency, -price.amount);
  }
  if (!product->IsConsumable()) SetPurchased(id);
  // The payment and the new ownership go into one flush, and listeners hear of the purchase only
  // afterwards.
  Save();
  if (debug) Log::Info("StorePackage: bought {}", id);
  purchaseSucceeded.Invoke(id);
}

// Does not save by itself. LocalPurchaseService commits the credit together with the receipt's
// credited mark; a flush in here could put the credit on disk alone, and a crash right after it
// would lead to a second delivery. An id that the catalogue does not list still raises the event,
// but is not marked as owned.
void StorePackage::CompleteRealPurchase(const std::string& id) {
  const StoreProduct* product = catalogue.Find(id);
  if (product && !product->IsConsumable()) SetPurchased(id);
  purchaseSucceeded.Invoke(id);
}

void StorePackage::FailPurchase(const std::string& message) {
  if (debug) Log::Info("StorePackage: purchase failed: {}", message);
  purchaseFailed.Invoke(message);
}

int StorePackage::GetFunds(std::string_view currency) const {
  auto it = funds.find(currency);
  return it == funds.end() ? 0 : it->second;
}

void StorePackage::SetFunds(std::string_view currency, int amount) {
  auto it = funds.find(currency);
  if (it == funds.end()) {
    it = funds.emplace(string_keys::ToLower(currency), 0).first;
    // A new currency has no row yet, so updating rows in place would miss it. Clearing the flag
    // makes WriteFunds write the whole table.
    fundsStored = false;
  }
  it->second = amount;
  fundsDirty = true;
  dataUpdated.Invoke();
}

std::vector<std::pair<std::string, int>> StorePackage::Currencies() const {
  std::vector<std::pair<std::string, int>> all(funds.begin(), funds.end());
  std::sort(all.begin(), all.end());
  return all;
}

bool StorePackage::IsPurchased(const std::string& id) const {
  return std::find(purchased.begin(), purchased.end(), id) != purchased.end();
}

void StorePackage::SetPurchased(const std::string& id) {
  // A repeated purchase changes nothing, so it causes neither a save nor an event.
  if (IsPurchased(id)) return;
  purchased.push_back(id);
  purchasedDirty = true;
  // The views are changed in place instead of being rebuilt, which keeps pointers from ItemView
  // usable.
  for (StoreItemView& view : itemViews)
    if (view.productId == id) view.shownPurchased = true;
  dataUpdated.Invoke();
}

// Null when the group has no entry yet. The pointer leads into `selected`, so adding another group
// can invalidate it.
std::vector<std::string>* StorePackage::SelectionOf(const std::string& group) {
  for (auto& [name, ids] : selected)
    if (name == group) return &ids;
  return nullptr;
}

// With hat1 selected, selecting hat2 gives only hat2 when `single` is true, otherwise hat1 and
// hat2. Ids that no group lists, upgrades among them, are ignored.
void StorePackage::Select(const std::string& id, bool single) {
  const StoreGroup* group = catalogue.GroupOf(id);
  if (!group) return;
  std::vector<std::string>* ids = SelectionOf(group->name);
  if (!ids) ids = &selected.emplace_back(group->name, std::vector<std::string>{}).second;
  if (single) ids->clear();
  if (std::find(ids->begin(), ids->end(), id) == ids->end()) ids->push_back(id);
  selectedDirty = true;
  dataUpdated.Invoke();
}

bool StorePackage::IsSelected(const std::string& id) const {
  for (const auto& [name, ids] : selected)
    if (std::find(ids.begin(), ids.end(), id) != ids.end()) return true;
  return false;
}

std::vector<std::string> StorePackage::SelectedIn(const std::string& group) const {
  for (const auto& [name, ids] : selected)
    if (name == group) return ids;
  return {};
}

// A missing key reads as 0, the same as a value that is no number.
int StorePackage::GetPlayerData(const std::string& key) const {
  const nlohmann::json* value = PlayerDataValue(key);
  return value ? ReadAsInt(*value) : 0;
}

const nlohmann::json* StorePackage::PlayerDataValue(const std::string& key) const {
  auto it = playerData.find(key);
  return it == playerData.end() ? nullptr : &it->second;
}

void StorePackage::SetPlayerData(const std::string& key, nlohmann::json value) {
  playerData.insert_or_assign(key, std::move(value));
  dataDirty = true;
  dataUpdated.Invoke();
}

std::vector<std::string> StorePackage::PlayerDataKeys() const {
  std::vector<std::string> keys;
  for (const auto& [key, value] : playerData) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  return keys;
}

// Data goes through ReadAsInt, so the text "5" meets a target of 5. With no data stored, a target
// of 0 or below is met.
bool StorePackage::RequirementMet(const StoreRequirement& requirement) const {
  return requirement.entry.empty() || GetPlayerData(requirement.entry) >= requirement.target;
}

// The pointer is good until ReInitShopManager next clears the views. Null means that neither the
// id nor its base product has a view.
StoreItemView* StorePackage::ItemView(const std::string& id) {
  auto viewOf = [this](const std::string& productId) -> StoreItemView* {
    for (StoreItemView& view : itemViews)
      if (view.productId == productId) return &view;
    return nullptr;
  };
  if (StoreItemView* view = viewOf(id)) return view;
  // An upgrade is shown, and bought, through its base product's view.
  const StoreProduct* base = catalogue.BaseOf(id);
  return base && base->id != id ? viewOf(base->id) : nullptr;
}

// SetPlayerData does not run this, so a requirement met during play shows in the views only after
// the next call. A view whose product is not in the catalogue becomes locked.
void StorePackage::UnlockItemViews() {
  for (StoreItemView& view : itemViews) {
    const StoreProduct* product = catalogue.Find(view.productId);
    view.unlocked = product && RequirementMet(product->requirement);
  }
}

// Only products listed in groups get a view; upgrades are reached through their base product in
// ItemView.
void StorePackage::ReInitShopManager() {
  itemViews.clear();
  for (const StoreGroup& g : catalogue.groups) {
    for (const StoreProduct& p : g.products) {
      StoreItemView& view = itemViews.emplace_back();
      view.Init(p);
      view.shownPurchased = IsPurchased(p.id);
      view.shownSelected = IsSelected(p.id);
    }
  }
  UnlockItemViews();
}

void StorePackage::ClearAll() {
  funds.clear();
  // With no funds left, UpdateFunds would have nothing to update and report success, leaving the
  // old rows in the table. The cleared flag forces the delete.
  fundsStored = false;
  purchased.clear();
  selected.clear();
  playerData.clear();
  // All four are marked so that the next write empties the tables; otherwise the old rows would
  // return with the next Load.
  fundsDirty = purchasedDirty = selectedDirty = dataDirty = true;
  ReInitShopManager();
  dataUpdated.Invoke();
}

void StorePackage::ReInitialise() {
  ReInitShopManager();
  dataUpdated.Invoke();
}

// False without a database as well as after a failed flush. Buy completes the purchase in either
// case.
bool StorePackage::Save() {
  SaveDatabase* db = Database();
  // A purchase must survive a power cut once it is paid for.
  return db && db->Flush(SaveDatabase::FlushKind::Durable);
}

// Purchased and selected rows are keyed by position, so the order of both lists survives a reload.
bool StorePackage::CreateSchema(SaveDatabase& database) {
  return database.Execute(
             "CREATE TABLE IF NOT EXISTS store_funds (currency TEXT PRIMARY KEY, amount INTEGER NOT NULL)") &&
         database.Execute(
             "CREATE TABLE IF NOT EXISTS store_purchased (position INTEGER PRIMARY KEY, product TEXT NOT NULL)") &&
         database.Execute(
             "CREATE TABLE IF NOT EXISTS store_selected (position INTEGER PRIMARY KEY, group_name TEXT NOT NULL, "
             "product TEXT NOT NULL)") &&
         database.Execute("CREATE TABLE IF NOT EXISTS store_player_data (key TEXT PRIMARY KEY, value TEXT NOT NULL)");
}

// A table changed here since the last commit is newer in memory than on disk, so it is not loaded.
void StorePackage::Load(SaveDatabase& database) {
  if (!fundsDirty) LoadFunds(database);
  if (!purchasedDirty) LoadPurchased(database);
  if (!selectedDirty) LoadSelected(database);
  if (!dataDirty) LoadPlayerData(database);
  // Comes last because the views depend on purchases, selections and player data together.
  ReInitShopManager();
}

void StorePackage::LoadFunds(SaveDatabase& database) {
  SaveStatement& s = database.Prepare("SELECT currency, amount FROM store_funds");
  while (s.Step()) {
    // Lowercasing makes rows such as "Coins" and "coins" one currency, and the row read last wins.
    std::string name = string_keys::ToLower(s.ColumnText(0));
    std::int64_t amount = s.ColumnInt64(1);
    if (name.empty() || s.ColumnType(1) != SaveStatement::ColumnKind::Integer ||
        amount < std::numeric_limits<int>::min() || amount > std::numeric_limits<int>::max()) {
      Log::Warn("StorePackage: skipped a stored fund that could not be read");
      continue;
    }
    funds[name] = static_cast<int>(amount);
  }
}

void StorePackage::LoadPurchased(SaveDatabase& database) {
  SaveStatement& s = database.Prepare("SELECT product FROM store_purchased ORDER BY position");
  while (s.Step()) {
    std::string id(s.ColumnText(0));
    // A repeated id keeps its first position; ids that the catalogue does not know are kept as
    // well.
    if (!id.empty() && !IsPurchased(id)) purchased.push_back(std::move(id));
  }
}

void StorePackage::LoadSelected(SaveDatabase& database) {
  SaveStatement& s = database.Prepare("SELECT group_name, product FROM store_selected ORDER BY position");
  while (s.Step()) {
    std::string group(s.ColumnText(0));
    std::string id(s.ColumnText(1));
    if (group.empty() || id.empty()) continue;
    // Groups are created as their first row appears, so the position order restores the order of
    // the groups and of the ids inside them.
    std::vector<std::string>* ids = SelectionOf(group);
    if (!ids) ids = &selected.emplace_back(group, std::vector<std::string>{}).second;
    if (std::find(ids->begin(), ids->end(), id) == ids->end()) ids->push_back(std::move(id));
  }
}

void StorePackage::LoadPlayerData(SaveDatabase& database) {
  SaveStatement& s = database.Prepare("SELECT key, value FROM store_player_data");
  while (s.Step()) {
    // With exceptions turned off, bad text yields a discarded value, so one broken row costs only
    // its own key.
    nlohmann::json value = nlohmann::json::parse(s.ColumnText(1), nullptr, false);
    if (value.is_discarded()) {
      Log::Warn("StorePackage: skipped stored player data that is no JSON");
      continue;
    }
    playerData.insert_or_assign(std::string(s.ColumnText(0)), std::move(value));
  }
}

// A part that is not dirty counts as written. The first failure stops the rest and is returned; no
// dirty flag is cleared here, so the write can be repeated.
bool StorePackage::WriteDirty(SaveDatabase& database) {
  return (!fundsDirty || WriteFunds(database)) && (!purchasedDirty || WritePurchased(database)) &&
         (!selectedDirty || WriteSelected(database)) && (!dataDirty || WritePlayerData(database));
}

bool StorePackage::WriteFunds(SaveDatabase& database) {
  fundsRewritten = false;
  if (fundsStored && UpdateFunds(database)) return true;
  // Dropped before the delete: should an insert below fail, the next attempt writes the table in
  // full again and does not count on its rows.
  fundsStored = false;
  fundsRewritten = true;
  if (!database.Prepare("DELETE FROM store_funds").Run()) return false;
  for (const auto& [name, amount] : funds) {
    SaveStatement& s = database.Prepare("INSERT INTO store_funds (currency, amount) VALUES (?, ?)");
    if (!s.BindAll(std::string_view(name), amount).Run()) return false;
  }
  return true;
}

// False when a row is missing (or a statement failed): the caller then writes the table anew.
bool StorePackage::UpdateFunds(SaveDatabase& database) {
  for (const auto& [name, amount] : funds) {
    SaveStatement& s = database.Prepare("UPDATE store_funds SET amount = ?2 WHERE currency = ?1");
    // SQLite counts a matched row even if its amount stays the same, so anything but 1 means the
    // row is missing. Rows updated before that do no harm, as the full rewrite replaces them.
    if (!s.BindAll(std::string_view(name), amount).Run() || database.ChangedRows() != 1) return false;
  }
  return true;
}

bool StorePackage::WritePurchased(SaveDatabase& database) {
  // Deleting first also covers an empty list, which must leave an empty table.
  if (!database.Prepare("DELETE FROM store_purchased").Run()) return false;
  int position = 0;
  for (const std::string& id : purchased) {
    SaveStatement& s = database.Prepare("INSERT INTO store_purchased (position, product) VALUES (?, ?)");
    if (!s.BindAll(position++, std::string_view(id)).Run()) return false;
  }
  return true;
}

bool StorePackage::WriteSelected(SaveDatabase& database) {
  if (!database.Prepare("DELETE FROM store_selected").Run()) return false;
  // The position runs on across groups because it is the primary key: two ids in the first group
  // take 0 and 1, and the next group starts at 2.
  int position = 0;
  for (const auto& [group, ids] : selected) {
    for (const std::string& id : ids) {
      SaveStatement& s =
          database.Prepare("INSERT INTO store_selected (position, group_name, product) VALUES (?, ?, ?)");
      if (!s.BindAll(position++, std::string_view(group), std::string_view(id)).Run()) return false;
    }
  }
  return true;
}

bool StorePackage::WritePlayerData(SaveDatabase& database) {
  if (!database.Prepare("DELETE FROM store_player_data").Run()) return false;
  for (const auto& [key, value] : playerData) {
    SaveStatement& s = database.Prepare("INSERT INTO store_player_data (key, value) VALUES (?, ?)");
    // The text made by dump() lives until the end of the whole condition, so the view is still
    // good when Run executes. Strings are written with their quotes, so "3" comes back as text and
    // not as a number.
    if (!s.BindAll(std::string_view(key), std::string_view(value.dump())).Run()) return false;
  }
  return true;
}
