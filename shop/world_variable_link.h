// Keeps the store's funds in step with the world variables: every change of "Coins" or "Gems"
// sets the store's funds of that name and is announced as "SHOP_DB_COINS_UPDATED" / "SHOP_DB_GEMS_UPDATED".
// Also lists the item prefixes of the catalogue's virtual consumables.
#pragma once

#include <string>
#include <vector>

#include "platform/core/message_bus.h"
#include "ui/singleton.h"

namespace BraceUI {

class WorldVariableLink : public Singleton<WorldVariableLink> {
 public:
  static constexpr const char* SHOP_DB_COINS_UPDATED = "SHOP_DB_COINS_UPDATED";
  static constexpr const char* SHOP_DB_GEMS_UPDATED = "SHOP_DB_GEMS_UPDATED";

  std::vector<std::string> availableItems;

  void Awake() override { Init(); }
  void OnDisable() override;
  void OnDestroy() override;

  void Init();
  const std::vector<std::string>& GetAvailableItems() const { return availableItems; }
  void AddListeners();
  // "name|number": sets the variable to the number (isDirect) or adds it, where allowed.
  void UpdateWorldVariable(const std::string& itemIdAndValue, bool isDirect);

 private:
  void OnCoinsChanged(const Message& message);
  void OnGemsChanged(const Message& message);
  void CopyToFunds(const char* variable, const char* updatedMessage);
  void StopListening();

  bool listening = false;
};

}  // namespace BraceUI
