/*
 * Checks that a player's progress can be written to one text and read back without loss, and that
 * a bad text changes nothing. The text is a JSON object whose members i and p hold the inventory
 * and the level profile, each as a string that is itself JSON. Export builds it from a store and
 * optionally a level package; Import replaces the state of its targets or throws SaveDataError.
 * Comparing two exports serves as the check for equal state.
 */
#include "shop/profile_save_data.h"

#include <gtest/gtest.h>

#include "platform/levelmap/level_map_package.h"
#include "platform/store/store_package.h"
#include "tests/shop/store_fixture.h"

namespace {

using BraceUI::ProfileSaveData;

// The order matters: funds pay for the purchases, and skin_b is bought before it is selected. Of
// the 900 coins, 250 and 100 are spent, so 550 remain.
void Fill(StorePackage& store) {
  store.SetCatalogue(SmallCatalogue());
  store.SetFunds("coins", 900);
  store.SetFunds("gems", 12);
  store.Buy("skin_b");
  store.Select("skin_b", true);
  store.Buy("upgrade_magnet_1");
  store.SetPlayerData("shield_3", "4");
}

TEST(ProfileSaveDataTest, ARoundTripRestoresEverything) {
  StorePackage from;
  Fill(from);
  std::string saved = ProfileSaveData::Export(from);
  StorePackage to;
  // The catalogue is set before the import because product ids in the save are checked against it.
  to.SetCatalogue(SmallCatalogue());
  // These coins and skin_a are not in the save, so they must be gone afterwards: an import
  // replaces and does not merge.
  to.SetFunds("coins", 5);
  to.Buy("skin_a");
  ProfileSaveData::Import(saved, to);
  EXPECT_EQ(to.GetFunds("coins"), 900 - 250 - 100);
  EXPECT_EQ(to.GetFunds("gems"), 12);
  EXPECT_EQ(to.Purchased(), from.Purchased());
  EXPECT_EQ(to.SelectedIn("Avatar"), std::vector<std::string>{"skin_b"});
  EXPECT_EQ(to.GetPlayerData("shield_3"), 4);
  EXPECT_EQ(ProfileSaveData::Export(to), saved);
}

TEST(ProfileSaveDataTest, ABadSaveIsRefusedWholeAndChangesNothing) {
  StorePackage source;
  Fill(source);
  std::string good = ProfileSaveData::Export(source);
  // dump() escapes the inventory as a string, so even a broken one sits in a valid outer object
  // and the refusal has to come from reading the inner text.
  auto withInventory = [](const std::string& inventory) { return nlohmann::json{{"i", inventory}, {"p", ""}}.dump(); };
  // Inside the inventory, p lists owned products, x holds funds, s the selection by group and c
  // the player data as text.
  const std::string bad[] = {
      good.substr(0, good.size() / 2),                                       // truncated
      "",                                                                    // empty
      "[1, 2]",                                                              // not an object
      R"({"i": 5, "p": ""})",                                                // inventory not text
      R"({"i": "{}", "p": "", "x": 1})",                                     // unknown member
      withInventory(R"({"p": ["skin_b", "no_such_product"]})"),              // unknown product
      withInventory(R"({"p": ["shield_3"]})"),                               // a consumable owned
      withInventory(R"({"x": {"coins": -1}})"),                              // negative funds
      withInventory(R"({"x": {"coins": 1e12}})"),                            // out of range
      withInventory(R"({"x": {"coins": "100"}})"),                           // wrong type
      withInventory(R"({"c": {"k": {"nested": true}}})"),                    // player data not text
      withInventory(R"({"s": {"Avatar": ["shield_3"]}})"),                   // selection outside its group
      withInventory(R"({"p": [)" + std::string(3000, '1') + "]}"),           // not JSON inside
      withInventory("{\"c\": {\"" + std::string(100, 'k') + "\": \"1\"}}"),  // key too long
  };
  for (const std::string& text : bad) {
    // A newly filled store for each text keeps a change caused by one case from affecting the
    // next.
    StorePackage store;
    Fill(store);
    std::string before = ProfileSaveData::Export(store);
    EXPECT_THROW(ProfileSaveData::Import(text, store), BraceUI::SaveDataError) << text.substr(0, 80);
    EXPECT_EQ(ProfileSaveData::Export(store), before) << text.substr(0, 80);
  }
}

// The level profile travels with the inventory, and a bad half refuses the whole save.
TEST(ProfileSaveDataTest, TheLevelProfileTravelsAndABadOneChangesNeitherHalf) {
  StorePackage store;
  Fill(store);
  LevelMapPackage levels;
  levels.SetCompleted("W1_L1", true);
  levels.SetProperty("W1_L1", "star_2", true);
  levels.SetProfileString("fresh_unlocked_level", "W1_L2");
  std::string saved = ProfileSaveData::Export(store, &levels);
  StorePackage toStore;
  toStore.SetCatalogue(SmallCatalogue());
  LevelMapPackage toLevels;
  // Recorded only in the target, so the import has to remove it and GetLocked returns nullopt.
  toLevels.SetLocked("W3_L1", false);
  ProfileSaveData::Import(saved, toStore, &toLevels);
  EXPECT_EQ(toLevels.GetCompleted("W1_L1"), std::optional<bool>(true));
  EXPECT_EQ(toLevels.GetProperty("W1_L1", "star_2"), std::optional<bool>(true));
  EXPECT_EQ(toLevels.GetLocked("W3_L1"), std::nullopt);
  EXPECT_EQ(ProfileSaveData::Export(toStore, &toLevels), saved);

  nlohmann::json bad = nlohmann::json::parse(saved);
  // Only the level half is spoilt; the inventory stays valid and could be applied on its own.
  bad["p"] = R"({"levels": {"W1_L1": {"completed": "yes"}}})";
  std::string storeBefore = ProfileSaveData::Export(toStore);
  std::string levelsBefore = toLevels.ExportText();
  // Makes the store differ from the save. If the inventory were applied before the profile was
  // refused, the coins would go from 1 back to 550 and the comparison below would show it.
  toStore.SetFunds("coins", 1);
  storeBefore = ProfileSaveData::Export(toStore);
  EXPECT_THROW(ProfileSaveData::Import(bad.dump(), toStore, &toLevels), BraceUI::SaveDataError);
  EXPECT_EQ(ProfileSaveData::Export(toStore), storeBefore);
  EXPECT_EQ(toLevels.ExportText(), levelsBefore);
}

}  // namespace
