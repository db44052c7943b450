/*
 * Exercises an inventory that counts consumables, lists owned equipment, notes what is worn at
 * each attach point, and keeps it all as one JSON string in the preferences. An inventory built
 * later on the same preferences takes up that record. Consumable ids match without regard to case,
 * while equipment ids must match exactly.
 */
#include "shop/inventory_maintainer.h"

#include <gtest/gtest.h>

#include "platform/core/message_bus.h"
#include "platform/storage/preferences.h"

namespace {

TEST(InventoryMaintainerTest, ConsumablesMatchWithoutCaseAndNeverReadBelowZero) {
  Preferences prefs;
  InventoryMaintainer inv(prefs);
  inv.UpdateConsumables("shield", 3);
  // Adds to the existing entry, 3 + 2 = 5, which keeps the spelling it was first given.
  inv.UpdateConsumables("SHIELD", 2);
  ASSERT_EQ(inv.consumableItems.size(), 1u);
  EXPECT_EQ(inv.consumableItems[0].itemId, "shield");
  EXPECT_EQ(inv.GetConsumableCount("Shield"), 5);
  inv.UpdateConsumables("headstart", -4);
  EXPECT_EQ(inv.GetConsumableCount("headstart"), 0);
  EXPECT_TRUE(inv.HasConsumable("HEADSTART"));
  inv.UseConsumable("shield", 7);
  // The stored count does go negative, 5 - 7 = -2; it is the getter that stops at zero. The entry
  // stays, so the item still counts as present.
  EXPECT_EQ(inv.consumableItems[0].itemCount, -2);
  EXPECT_EQ(inv.GetConsumableCount("shield"), 0);
  EXPECT_TRUE(inv.HasConsumable("shield"));
  // Using an unknown item must not create an entry for it.
  inv.UseConsumable("nothing", 1);
  EXPECT_FALSE(inv.HasConsumable("nothing"));
}

TEST(InventoryMaintainerTest, EquipmentComparesExactlyAndOneEntryPerAttachPoint) {
  Preferences prefs;
  InventoryMaintainer inv(prefs);
  inv.AddEquipment("skin_01");
  inv.AddEquipment("skin_01");
  inv.AddEquipment("SKIN_01");
  EXPECT_EQ(inv.equippableItems, (std::vector<std::string>{"skin_01", "SKIN_01"}));
  inv.SetCurrentEquipment("Avatar", "skin_01");
  // Replaces what the Avatar point held, in the same place in the list. The id need not have been
  // added as equipment first.
  inv.SetCurrentEquipment("Avatar", "skin_02");
  inv.SetCurrentEquipment("Board", "board_1");
  ASSERT_EQ(inv.currentEquipped.size(), 2u);
  EXPECT_EQ(inv.currentEquipped[0].equipmentId, "skin_02");
}

TEST(InventoryMaintainerTest, TheRecordIsStoredUnderPrefsAllItemsAndResetForgetsIt) {
  Preferences prefs;
  {
    InventoryMaintainer inv(prefs);
    EXPECT_EQ(inv.Export(), R"({"c":[],"e":[],"r":[],"coins":0,"gems":0})");
    inv.UpdateConsumables("shield", 2);
    inv.AddEquipment("skin_01");
    inv.SetCurrentEquipment("Avatar", "skin_01");
  }
  EXPECT_EQ(
      prefs.GetString("PrefsAllItems"),
      R"({"c":[{"itId":"shield","itCnt":2}],"e":["skin_01"],"r":[{"atPt":"Avatar","eqId":"skin_01"}],"coins":0,"gems":0})");
  InventoryMaintainer reloaded(prefs);
  EXPECT_EQ(reloaded.GetConsumableCount("shield"), 2);
  // A count that is not a number makes the import fail, and the earlier record must survive it.
  EXPECT_FALSE(reloaded.Import(R"({"c":[{"itId":"shield","itCnt":"lots"}]})"));
  EXPECT_EQ(reloaded.GetConsumableCount("shield"), 2);
  // A separate key, planted to show that a reset clears it along with the main record.
  prefs.SetString("PrefsEquippableList", "old");
  reloaded.ResetData();
  EXPECT_FALSE(prefs.HasKey("PrefsAllItems"));
  EXPECT_FALSE(prefs.HasKey("PrefsEquippableList"));
  EXPECT_TRUE(reloaded.consumableItems.empty() && reloaded.equippableItems.empty() && reloaded.currentEquipped.empty());
}

TEST(InventoryMaintainerTest, CountsAreAnnouncedUnderTheUpperCaseId) {
  Preferences prefs;
  MessageBus bus;
  InventoryMaintainer inv(prefs, &bus);
  inv.UpdateConsumables("shield", 4);
  std::string data;
  struct Listener {
    std::string* out;
    void On(const Message& m) { *out = m.data.AsString(); }
  } listener{&data};
  // Listening begins after the update, so the message caught is the one sent by
  // SetInventoryValues. The count is its last field.
  bus.Listen("UPDATE_INVENTORY_SHIELD", &listener, &Listener::On);
  inv.SetInventoryValues();
  EXPECT_EQ(data, "SHIELD|0|4");
}

}  // namespace
