/*
 * Connects shop components and state actions to the store's purchase and selection calls. A
 * purchase is started with Buy and its outcome comes back through the store's success and failure
 * events, so the classes that need the outcome subscribe first and unsubscribe when disabled or
 * left. Purchases and selections are also announced on the message bus.
 */
#include "shop/item_actions.h"

#include "platform/core/log.h"
#include "platform/core/message_bus.h"
#include "platform/engine/engine.h"
#include "platform/flow/state_machine.h"
#include "platform/store/store_package.h"

namespace BraceUI {

void ItemPurchaseAction::OnEnable() {
  engine().store().purchaseSucceeded.Add(this, &ItemPurchaseAction::Succeeded);
  engine().store().purchaseFailed.Add(this, &ItemPurchaseAction::Failed);
}

void ItemPurchaseAction::OnDisable() {
  engine().store().purchaseSucceeded.Remove(this, &ItemPurchaseAction::Succeeded);
  engine().store().purchaseFailed.Remove(this, &ItemPurchaseAction::Failed);
}

void ItemPurchaseAction::Purchase() {
  // In two-step mode nothing is bought here: the listener of OnPurchaseConfirm has to carry the
  // purchase through.
  if (isTwoStepAuthentication) {
    OnPurchaseConfirm.Invoke(productId);
    return;
  }
  engine().store().Buy(productId);
  engine().messageBus().Publish(ITEM_PURCHASED, this, productId);
}

void PurchaseProductAction::OnEnter() {
  StorePackage& store = engine().store();
  store.purchaseSucceeded.Add(this, &PurchaseProductAction::Succeeded);
  store.purchaseFailed.Add(this, &PurchaseProductAction::Failed);
  // Subscribing and setting the flag come before Buy, so that an outcome raised during the call is
  // heard and an exit it causes still unsubscribes.
  attached = true;
  store.Buy(productId);
  engine().messageBus().Publish(ITEM_PURCHASED, &owner(), productId);
}

void PurchaseProductAction::OnExit() {
  if (!attached) return;
  attached = false;
  engine().store().purchaseSucceeded.Remove(this, &PurchaseProductAction::Succeeded);
  engine().store().purchaseFailed.Remove(this, &PurchaseProductAction::Failed);
}

// The id is not compared with productId, so any purchase that succeeds while this state is active
// sends the event.
void PurchaseProductAction::Succeeded(const std::string&) { SendEvent(successEvent); }

void PurchaseProductAction::Failed(const std::string& message) {
  // Stored before the event goes out, so that whatever the event triggers can read it.
  errorMessage = message;
  SendEvent(failedEvent);
}

void ItemSelectAction::Select(const std::string& id) {
  StorePackage& store = engine().store();
  if (!store.IsPurchased(id)) return;
  store.Select(id, isSingle);
  engine().messageBus().Publish(ITEM_SELECTED, this, id);
}

void ShopAutoEquip::Start() {
  StorePackage& store = engine().store();
  // An existing selection is left alone; otherwise the first purchased product in catalogue order
  // is taken, and if none is purchased the group stays unselected.
  if (!store.SelectedIn(groupName).empty()) return;
  const StoreGroup* group = store.Catalogue().FindGroup(groupName);
  if (!group) return;
  for (const StoreProduct& p : group->products) {
    Log::Info("shop-item{}", p.id);
    if (!store.IsPurchased(p.id)) continue;
    store.Select(p.id, true);
    return;
  }
}

void ItemConsumableSave::OnEnable() { engine().store().purchaseSucceeded.Add(this, &ItemConsumableSave::Count); }

void ItemConsumableSave::OnDisable() { engine().store().purchaseSucceeded.Remove(this, &ItemConsumableSave::Count); }

void ItemConsumableSave::Count(const std::string& id) {
  StorePackage& store = engine().store();
  // Adds one for each successful purchase, so a stored 2 becomes 3.
  store.SetPlayerData(id, store.GetPlayerData(id) + 1);
}

}  // namespace BraceUI
