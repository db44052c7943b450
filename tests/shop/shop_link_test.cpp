/*
 * Checks that ShopLink keeps the worn costume, its own inventory and the store in step. The
 * fixture loads it in a scene with a default for the Avatar group and connects its listeners,
 * after which a purchase in the store updates the inventory and puts on a bought costume.
 * SetShopButton derives the button's state from lock, ownership and selection.
 */
#include "shop/shop_link.h"

#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/store/store_package.h"
#include "tests/shop/store_fixture.h"

namespace {

using BraceUI::ShopLink;

struct MenuShop {
  Engine engine;
  ShopLink* link = nullptr;
  std::vector<std::string> skins;
  MenuShop() {
    engine.store().SetCatalogue(SmallCatalogue());
    engine.scenes().Register("Shop", [this](Scene& scene) {
      link = scene.CreateObject("Shop").AddComponent<ShopLink>();
      link->defaultEquipment = {{"Avatar", "skin_a"}};
    });
    engine.scenes().LoadSceneNow("Shop");
    // Connected before the tests call SetInitialSkin, so the first costume is recorded as well.
    link->afterSetSkin.Add([this](const std::string& id) { skins.push_back(id); });
    link->AddListeners();
  }
};

TEST(ShopLinkTest, AFreshStoreWearsTheDefaultAndABoughtCostumeIsWornAtOnce) {
  MenuShop shop;
  shop.link->SetInitialSkin();
  EXPECT_EQ(shop.skins, std::vector<std::string>{"skin_a"});
  EXPECT_TRUE(shop.engine.store().IsPurchased("skin_a"));
  ASSERT_EQ(shop.link->inventory().currentEquipped.size(), 1u);
  shop.engine.store().SetFunds("coins", 1000);
  shop.engine.store().Buy("skin_b");
  EXPECT_EQ(shop.link->inventory().currentEquipped[0].equipmentId, "skin_b");
  EXPECT_EQ(shop.engine.store().SelectedIn("Avatar"), std::vector<std::string>{"skin_b"});
  // An upgrade is no costume: what she wears stays.
  shop.engine.store().Buy("upgrade_magnet_1");
  EXPECT_EQ(shop.link->inventory().currentEquipped[0].equipmentId, "skin_b");
  EXPECT_TRUE(shop.link->inventory().HasEquipment("upgrade_magnet_1"));
  // A pack adds its size to the item.
  shop.engine.store().Buy("shield_3");
  // Both parts come from the product id: shield_3 stands for 3 of the item shield.
  EXPECT_EQ(shop.link->inventory().GetConsumableCount("shield"), 3);
}

TEST(ShopLinkTest, TheButtonFollowsLockPurchaseAndSelection) {
  MenuShop shop;
  shop.link->SetInitialSkin();
  struct Case {
    const char* id;
    ShopLink::ItemsType type;
    bool interactable;
  } cases[] = {{"skin_locked", ShopLink::ItemsType::LOCK, false},
               {"skin_b", ShopLink::ItemsType::SELL, true},
               {"skin_a", ShopLink::ItemsType::EQUIPPED, false}};
  // skin_locked has an unmet level requirement, skin_b is merely unowned, and skin_a is already
  // worn since SetInitialSkin, which leaves nothing to press for.
  for (const Case& c : cases) {
    shop.link->SetShopButton(c.id);
    EXPECT_EQ(shop.link->currType, c.type) << c.id;
    EXPECT_EQ(shop.link->buyEquipButtonInteractable, c.interactable) << c.id;
  }
  // Grants ownership without a purchase event. Going through Buy would put the costume on at once,
  // and the button would not show USE.
  shop.engine.store().SetPurchased("skin_b");
  shop.link->SetShopButton("skin_b");
  EXPECT_EQ(shop.link->currType, ShopLink::ItemsType::USE);
  EXPECT_TRUE(shop.link->buyEquipButtonInteractable);
}

}  // namespace
