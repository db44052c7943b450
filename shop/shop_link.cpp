/*
 * Connects store purchases to what the player wears and owns. A purchase event leads to
 * HandleSuccessfulPurchase, which wears a costume or adds a pack's amount to its world variable
 * and then exports the inventory. Awake must run first, as it creates the inventory that the
 * wearing and purchase code uses.
 */
#include "shop/shop_link.h"

#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/storage/world_variable.h"
#include "platform/storage/world_variable_store.h"
#include "platform/store/store_package.h"

namespace BraceUI {

void ShopLink::Awake() { inv = std::make_unique<InventoryMaintainer>(engine().preferences(), &engine().messageBus()); }

void ShopLink::AddListeners() {
  if (listening) return;
  listening = true;
  engine().store().purchaseSucceeded.Add(this, &ShopLink::HandleSuccessfulPurchase);
}

void ShopLink::OnDisable() {
  if (!listening) return;
  listening = false;
  engine().store().purchaseSucceeded.Remove(this, &ShopLink::HandleSuccessfulPurchase);
}

// Keeps the store's selection, the item's view and the inventory in step; changing one alone would
// let them disagree.
void ShopLink::Wear(const std::string& attachPoint, const std::string& id) {
  engine().store().Select(id, true);
  if (StoreItemView* view = engine().store().ItemView(id)) view->shownSelected = true;
  inv->SetCurrentEquipment(attachPoint, id);
  inv->AddEquipment(id);
}

void ShopLink::SetInitialSkin() {
  if (shopType != ShopType::EQUIPPABLE) return;
  StorePackage& store = engine().store();
  for (const DefaultEquipmentContainer& d : defaultEquipment) {
    std::vector<std::string> selected = store.SelectedIn(d.attachPoint);
    std::string id = selected.empty() ? d.defaultItemId : selected.front();
    // Nothing selected here means the default item is granted without payment before it is worn.
    // An existing selection is simply worn again.
    if (selected.empty()) {
      store.SetPurchased(id);
      if (StoreItemView* view = store.ItemView(id)) view->shownPurchased = true;
    }
    Wear(d.attachPoint, id);
    SetShopButton(id);
    afterSetSkin.Invoke(id);
  }
}

void ShopLink::SetShopButton(const std::string& prodId) {
  if (shopType != ShopType::EQUIPPABLE) return;
  StorePackage& store = engine().store();
  const StoreProduct* product = store.Product(prodId);
  // The lock is tested first, so an unmet requirement wins even over an item already purchased. An
  // id without a product skips this test.
  if (product && !product->requirement.entry.empty() && !store.RequirementMet(product->requirement)) {
    currType = ItemsType::LOCK;
  } else if (!store.IsPurchased(prodId)) {
    currType = ItemsType::SELL;
  } else {
    currType = store.IsSelected(prodId) ? ItemsType::EQUIPPED : ItemsType::USE;
  }
  buyEquipButtonInteractable = currType == ItemsType::SELL || currType == ItemsType::USE;
}

void ShopLink::HandleSuccessfulPurchase(const std::string& id) {
  StorePackage& store = engine().store();
  const StoreProduct* product = store.Product(id);
  if (!product || !store.ItemView(id)) return;
  Log::Info("item : {}", id);
  if (product->type == StoreProduct::VIRTUAL_NON_CONSUMABLE) {
    inv->AddEquipment(id);
    // Worn at once, at its own group's attach point only: an upgrade or a group nobody wears is no costume.
    const StoreGroup* group = store.Catalogue().GroupOf(id);
    // Stops at the first match: Wear calls SetCurrentEquipment on the same inventory, so going on
    // would rely on this list staying unchanged.
    for (const CurrentEquipmentContainer& worn : inv->currentEquipped) {
      if (!group || worn.attachPoint != group->name) continue;
      Log::Info("what: {}", worn.attachPoint);
      Wear(worn.attachPoint, id);
      break;
    }
  } else if (product->type == StoreProduct::VIRTUAL_CONSUMABLE) {
    // For "shield_3" the item is "shield" and the amount 3. With parsing switched off, or without
    // an underscore, the amount stays 1.
    std::size_t bar = id.rfind('_');
    std::string item = id.substr(0, id.find('_'));
    int amount = 1;
    if (shouldParsePackCountFromId && bar != std::string::npos) amount = std::atoi(id.c_str() + bar + 1);
    if (WorldVariable* v = engine().worldVariables().Find(item)) v->SetIfAllowed(v->Value() + amount);
    inv->UpdateConsumables(item, amount);
  }
  inv->Export();
}

}  // namespace BraceUI
