// The menu shop's controller: wears what is bought, sets the default costumes on a fresh store and
// decides which button an item shows (buy, use, equipped, locked). The screen itself draws from it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "shop/inventory_maintainer.h"

namespace BraceUI {

struct DefaultEquipmentContainer {
  std::string attachPoint;
  std::string defaultItemId;
};

class ShopLink : public Component {
 public:
  enum class ShopType { CONSUMABLE = 0, EQUIPPABLE = 1 };
  enum class ItemsType { SELL = 0, USE = 1, EQUIPPED = 2, LOCK = 3 };

  ShopType shopType = ShopType::EQUIPPABLE;
  std::vector<DefaultEquipmentContainer> defaultEquipment;
  Event<const std::string&> afterSetSkin;
  bool shouldParsePackCountFromId = true;
  ItemsType currType = ItemsType::SELL;
  // Whether the buy/equip button can be pressed in the current state.
  bool buyEquipButtonInteractable = true;

  void Awake() override;
  void OnDisable() override;

  InventoryMaintainer& inventory() { return *inv; }
  void AddListeners();
  void SetInitialSkin();
  void SetShopButton(const std::string& prodId);
  void HandleSuccessfulPurchase(const std::string& id);

 private:
  void Wear(const std::string& attachPoint, const std::string& id);

  std::unique_ptr<InventoryMaintainer> inv;
  bool listening = false;
};

}  // namespace BraceUI
