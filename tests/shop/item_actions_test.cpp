/*
 * Checks the shop's item components against a real engine whose store holds the small catalogue. A
 * fixture loads a scene with one bare object and records the ids carried by the purchased and
 * selected messages. Each test adds the components it needs to that object, then acts through them
 * or through the store and compares the store's state with the recorded ids.
 */
#include "shop/item_actions.h"

#include <gtest/gtest.h>

#include "platform/core/message_bus.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/store/store_package.h"
#include "tests/shop/store_fixture.h"

namespace {

using namespace BraceUI;

// The scene builder and both bus listeners hold this, so the struct must stay where it was
// constructed; the tests keep it as a local.
struct ItemShop {
  Engine engine;
  GameObject* object = nullptr;
  std::vector<std::string> purchasedMessages, selectedMessages;
  ItemShop() {
    engine.store().SetCatalogue(SmallCatalogue());
    engine.scenes().Register("Items", [this](Scene& scene) { object = &scene.CreateObject("Preview"); });
    engine.scenes().LoadSceneNow("Items");
    engine.messageBus().Listen(ITEM_PURCHASED, this, &ItemShop::OnPurchased);
    engine.messageBus().Listen(ITEM_SELECTED, this, &ItemShop::OnSelected);
  }
  void OnPurchased(const Message& m) { purchasedMessages.push_back(m.data.AsString()); }
  void OnSelected(const Message& m) { selectedMessages.push_back(m.data.AsString()); }
};

TEST(ItemActionsTest, TwoStepPurchaseOnlyAsksForConfirmation) {
  ItemShop shop;
  shop.engine.store().SetFunds("coins", 1000);
  auto* action = shop.object->AddComponent<ItemPurchaseAction>();
  action->SetProductId("skin_b");
  // With the flag set, Purchase() stops after raising OnPurchaseConfirm. Once it is cleared, the
  // same call buys, and 1000 coins cover the price of 250.
  action->isTwoStepAuthentication = true;
  std::vector<std::string> confirms, succeeded;
  action->OnPurchaseConfirm.Add([&](const std::string& id) { confirms.push_back(id); });
  action->OnPurchaseSucceeded.Add([&](const std::string& id) { succeeded.push_back(id); });
  action->Purchase();
  EXPECT_EQ(confirms, std::vector<std::string>{"skin_b"});
  EXPECT_FALSE(shop.engine.store().IsPurchased("skin_b"));
  EXPECT_TRUE(shop.purchasedMessages.empty());
  action->isTwoStepAuthentication = false;
  action->Purchase();
  EXPECT_EQ(succeeded, std::vector<std::string>{"skin_b"});
  EXPECT_EQ(shop.purchasedMessages, std::vector<std::string>{"skin_b"});
}

TEST(ItemActionsTest, OnlyAPurchasedProductIsSelectedAndConsumablePurchasesAreCounted) {
  ItemShop shop;
  shop.engine.store().SetFunds("coins", 1000);
  auto* select = shop.object->AddComponent<ItemSelectAction>();
  select->Select("skin_b");
  EXPECT_TRUE(shop.selectedMessages.empty());
  // Added before the purchases it has to count. It counts purchases of the id, not the pack's
  // size: two buys of shield_3 give 2.
  shop.object->AddComponent<ItemConsumableSave>();
  shop.engine.store().Buy("skin_b");
  shop.engine.store().Buy("shield_3");
  shop.engine.store().Buy("shield_3");
  select->Select("skin_b");
  EXPECT_EQ(shop.selectedMessages, std::vector<std::string>{"skin_b"});
  EXPECT_EQ(shop.engine.store().SelectedIn("Avatar"), std::vector<std::string>{"skin_b"});
  EXPECT_EQ(shop.engine.store().GetPlayerData("shield_3"), 2);
}

TEST(ItemActionsTest, AutoEquipPicksTheFirstPurchasedOfAnEmptyGroup) {
  ItemShop shop;
  // Ownership is given in the reverse of catalogue order: skin_b must win by its place in the
  // group, not by when it was obtained. skin_a stands before both but is not owned.
  shop.engine.store().SetPurchased("skin_locked");
  shop.engine.store().SetPurchased("skin_b");
  auto* equip = shop.object->AddComponent<ShopAutoEquip>();
  equip->groupName = "Avatar";
  shop.engine.Step(1.0f / 60);
  EXPECT_EQ(shop.engine.store().SelectedIn("Avatar"), std::vector<std::string>{"skin_b"});
}

}  // namespace
