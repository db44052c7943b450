// The store: funds per currency, kept in the save database. Currency names are matched without regard
// to case, so "Coins" and "coins" reach one balance and "Gems" and "gems" another.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/event.h"
#include "platform/core/saturating.h"
#include "platform/core/string_keys.h"
#include "platform/storage/save_participant.h"

class StorePackage final : public SaveParticipant {
 public:
  static constexpr const char* FUNDS_TABLE = "store_funds";

  StorePackage() = default;
  ~StorePackage() override;

  int GetFunds(std::string_view currency) const;
  void SetFunds(std::string_view currency, int amount);
  // Stops at the ends of the int range rather than wrapping round.
  void IncreaseFunds(std::string_view currency, int amount) {
    SetFunds(currency, saturating::Add(GetFunds(currency), amount));
  }
  // Commits the store's data now, durably (a purchase must survive a power cut once it is paid for).
  bool Save();

  // Raised after any change of the store's data.
  Event<> dataUpdated;

  std::vector<SaveTableShape> Tables() const override { return {{FUNDS_TABLE, {"currency", "amount"}}}; }
  bool CreateSchema(SaveDatabase& database) override;
  void Load(SaveDatabase& database) override;
  bool IsDirty() const override { return !pending.empty(); }
  bool WriteDirty(SaveDatabase& database) override;
  void OnCommitted() override { pending.clear(); }

 private:
  std::unordered_map<std::string, int, CaseInsensitiveHash, CaseInsensitiveEqual> funds;
  std::unordered_set<std::string, CaseInsensitiveHash, CaseInsensitiveEqual> pending;
};
