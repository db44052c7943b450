// The item-list shop's purchase and selection steps: buying a product (at once, or after a
// confirmation), selecting a purchased one, choosing the first purchased product of an empty group,
// and counting consumable purchases in the store's player data.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/flow/state_action.h"

namespace BraceUI {

inline constexpr const char* ITEM_PURCHASED = "ITEM_PURCHASED";
inline constexpr const char* ITEM_SELECTED = "ITEM_SELECTED";

class ItemPurchaseAction : public Component {
 public:
  std::string productId;
  bool isTwoStepAuthentication = false;
  Event<const std::string&> OnPurchaseConfirm;
  Event<const std::string&> OnPurchaseSucceeded;
  Event<const std::string&> OnPurchaseFailed;

  void OnEnable() override;
  void OnDisable() override;
  void SetProductId(const std::string& id) { productId = id; }
  // Records the id only.
  void Purchase(const std::string& id) { productId = id; }
  void Purchase();

 private:
  void Succeeded(const std::string& id) { OnPurchaseSucceeded.Invoke(id); }
  void Failed(const std::string& message) { OnPurchaseFailed.Invoke(message); }
};

class PurchaseProductAction : public StateAction {
 public:
  std::string productId;
  std::string successEvent, failedEvent;
  std::string errorMessage;

  void OnEnter() override;
  void OnExit() override;

 private:
  void Succeeded(const std::string& id);
  void Failed(const std::string& message);
  bool attached = false;
};

class ItemSelectAction : public Component {
 public:
  std::string productId;
  bool isSingle = true;

  void SetProductId(const std::string& id) { productId = id; }
  void Select() { Select(productId); }
  // Only a purchased product is selected.
  void Select(const std::string& id);
};

class ShopAutoEquip : public Component {
 public:
  std::string groupName;

  void Start() override;
};

class ItemConsumableSave : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Count(const std::string& id);
};

}  // namespace BraceUI
