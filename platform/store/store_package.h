// The store: the catalogue, funds per currency, purchased and selected products and per-key player
// data, all kept in the save database; each purchase is committed at once. Currency names are matched
// without regard to case, so "Coins" and "coins" reach one balance and "Gems" and "gems" another.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/event.h"
#include "platform/core/saturating.h"
#include "platform/core/string_keys.h"
#include "platform/storage/save_participant.h"
#include "platform/store/store_catalogue.h"
#include "platform/store/store_item_view.h"

class PurchaseService;

class StorePackage final : public SaveParticipant {
 public:
  static constexpr const char* FUNDS_TABLE = "store_funds";

  StorePackage() = default;
  ~StorePackage() override;

  // Catalogue.
  void SetCatalogue(StoreCatalogue newCatalogue);
  const StoreCatalogue& Catalogue() const { return catalogue; }
  const StoreProduct* Product(const std::string& id) const { return catalogue.Find(id); }
  // Every product id, groups first in order, then the upgrades.
  std::vector<std::string> AllProductIds() const;
  // The upgrade products after `id` in its chain, in order.
  std::vector<std::string> GetUpgrades(const std::string& id) const { return catalogue.UpgradesAfter(id); }
  // The last bought upgrade of the chain after `id`; `id` itself when none is bought.
  std::string GetCurrentUpgrade(const std::string& id) const;
  // The first upgrade of the chain not bought yet; empty when the chain is complete.
  std::string GetNextUpgrade(const std::string& id) const;
  // The place of the current upgrade in the chain after `id` (1 for the first), 0 when none is bought.
  int GetUpgradeLevel(const std::string& id) const;

  // Buying. Virtual prices are checked and deducted here; real-money products go to the purchase
  // service, whose answer arrives through CompleteRealPurchase / FailPurchase.
  void Buy(const std::string& id);
  void SetPurchaseService(PurchaseService* service) { purchaseService = service; }
  // The purchase service's answer for a paid product.
  void CompleteRealPurchase(const std::string& id);
  void FailPurchase(const std::string& message);
  Event<const std::string&> purchaseSucceeded;
  Event<const std::string&> purchaseFailed;
  Event<const std::string&> catalogueRequestFailed;

  // Funds.
  int GetFunds(std::string_view currency) const;
  bool HasFunds(std::string_view currency) const { return funds.find(currency) != funds.end(); }
  void SetFunds(std::string_view currency, int amount);
  // Stops at the ends of the int range rather than wrapping round.
  void IncreaseFunds(std::string_view currency, int amount) {
    SetFunds(currency, saturating::Add(GetFunds(currency), amount));
  }
  // Every currency that has funds, by its stored (lower-case) name.
  std::vector<std::pair<std::string, int>> Currencies() const;

  // Purchased products (non-consumables), in the order bought.
  bool IsPurchased(const std::string& id) const;
  void SetPurchased(const std::string& id);
  const std::vector<std::string>& Purchased() const { return purchased; }

  // Selection per group: with `single` the product becomes its group's only selected one.
  void Select(const std::string& id, bool single);
  bool IsSelected(const std::string& id) const;
  // The selected ids of `group` (empty when none).
  std::vector<std::string> SelectedIn(const std::string& group) const;
  const std::vector<std::pair<std::string, std::vector<std::string>>>& AllSelected() const { return selected; }

  // Player data: JSON values per key, read as int (absent, or not a number, reads as 0).
  int GetPlayerData(const std::string& key) const;
  bool HasPlayerData(const std::string& key) const { return playerData.count(key) > 0; }
  const nlohmann::json* PlayerDataValue(const std::string& key) const;
  void SetPlayerData(const std::string& key, nlohmann::json value);
  void IncrementPlayerData(const std::string& key, int by) { SetPlayerData(key, GetPlayerData(key) + by); }
  // The keys that hold data, sorted.
  std::vector<std::string> PlayerDataKeys() const;

  bool RequirementMet(const StoreRequirement& requirement) const;

  // The menu shop's item views, one per product of every group, in catalogue order.
  StoreItemView* ItemView(const std::string& id);
  std::vector<StoreItemView>& ItemViews() { return itemViews; }
  // Views of products whose requirement holds are shown unlocked.
  void UnlockItemViews();
  void ReInitShopManager();

  // Forgets every fund, purchase, selection and player data (the catalogue stays).
  void ClearAll();
  // Rebuilds the shop manager and tells every listener the data changed.
  void ReInitialise();
  // Commits the store's data now.
  bool Save();

  // Raised after any change of the store's data.
  Event<> dataUpdated;
  // Diagnostic logging of purchases.
  bool debug = false;

  std::vector<SaveTableShape> Tables() const override {
    return {{FUNDS_TABLE, {"currency", "amount"}},
            {"store_purchased", {"position", "product"}},
            {"store_selected", {"position", "group_name", "product"}},
            {"store_player_data", {"key", "value"}}};
  }
  bool CreateSchema(SaveDatabase& database) override;
  void Load(SaveDatabase& database) override;
  bool IsDirty() const override { return fundsDirty || purchasedDirty || selectedDirty || dataDirty; }
  bool WriteDirty(SaveDatabase& database) override;
  void OnCommitted() override {
    fundsStored = fundsStored || fundsRewritten;
    fundsDirty = purchasedDirty = selectedDirty = dataDirty = false;
  }

 private:
  std::vector<std::string>* SelectionOf(const std::string& group);
  bool WriteFunds(SaveDatabase& database);
  bool UpdateFunds(SaveDatabase& database);
  bool WritePurchased(SaveDatabase& database);
  bool WriteSelected(SaveDatabase& database);
  bool WritePlayerData(SaveDatabase& database);
  void LoadFunds(SaveDatabase& database);
  void LoadPurchased(SaveDatabase& database);
  void LoadSelected(SaveDatabase& database);
  void LoadPlayerData(SaveDatabase& database);

  StoreCatalogue catalogue;
  PurchaseService* purchaseService = nullptr;
  std::unordered_map<std::string, int, CaseInsensitiveHash, CaseInsensitiveEqual> funds;
  std::vector<std::string> purchased;
  std::vector<std::pair<std::string, std::vector<std::string>>> selected;
  std::unordered_map<std::string, nlohmann::json, StringHash, std::equal_to<>> playerData;
  std::vector<StoreItemView> itemViews;
  bool fundsDirty = false, purchasedDirty = false, selectedDirty = false, dataDirty = false;
  // The funds table holds exactly a row per currency here, as this game last wrote it: a change of
  // amounts alone then updates rows in place and leaves the table's key index untouched.
  bool fundsStored = false;
  bool fundsRewritten = false;
};
