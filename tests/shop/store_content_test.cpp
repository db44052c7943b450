/*
 * Checks the content shipped with the game instead of a fixture: the catalogue must hold what the
 * shop relies on, and a faulty edit of it must be refused with the path of the value at fault.
 */
#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "scenes/game_content.h"
#include "tests/platform/content_edits.h"

namespace {

namespace fs = std::filesystem;
const fs::path CONTENT = fs::path(PELKA_SOURCE_DIR) / "content";

TEST(StoreContentTest, TheShippedCatalogueHoldsWhatTheShopSells) {
  GameContent content = GameContent::Load(CONTENT);
  const StoreCatalogue& c = content.store.catalogue;
  const StoreGroup* avatar = c.FindGroup("Avatar");
  ASSERT_NE(avatar, nullptr);
  EXPECT_GE(avatar->products.size(), 6u);
  EXPECT_FALSE(avatar->defaultItem.empty());
  EXPECT_TRUE(std::any_of(avatar->products.begin(), avatar->products.end(),
                          [](const StoreProduct& p) { return !p.requirement.entry.empty(); }));
  for (const char* powerup : {"upgrade_magnet", "upgrade_float", "upgrade_speed"})
    EXPECT_EQ(c.UpgradesAfter(powerup).size(), 5u) << powerup;
  int packs = 0;
  // The comparison adds 1 for a real-money consumable and 0 for other types, so packs ends as
  // their number over all groups.
  for (const StoreGroup& g : c.groups)
    for (const StoreProduct& p : g.products) packs += p.type == StoreProduct::REAL_CONSUMABLE;
  EXPECT_EQ(packs, 4);
  ASSERT_NE(c.Find("gem_coin_conversion"), nullptr);
  EXPECT_FALSE(content.store.mysteryBox.rewards.empty());
}

TEST(StoreContentTest, BadCataloguesNameTheirPlace) {
  // Load reads a whole directory, so the other content files are copied in beside the edited
  // catalogue, which is left off the list. copy_file fails on an existing target, hence the check.
  auto load = [](const fs::path& dir) {
    for (const char* f : {"pelka.json", "tricks.json", "segments.json", "missions.json", "track_life.json", "sky.json",
                          "powerups.json", "world_variables.json", "levels.json"})
      if (!fs::exists(dir / f)) fs::copy_file(CONTENT / f, dir / f);
    GameContent::Load(dir);
  };
  // Each edit gives the text to find, its replacement and the expected path. The texts must match
  // the shipped catalogue literally, so a change there may need one here. Paths count from zero:
  // /groups/0/products/1/type is the type of the first group's second product. The description "a
  // pouch" is refused because a pack's coins are read from its digits and it has none.
  ExpectEditsRefused(
      CONTENT, "catalogue.json",
      {{"\"type\": 4, \"title\": \"Racer\"", "\"type\": 5, \"title\": \"Racer\"", "/groups/0/products/1/type"},
       {"\"id\": \"skin_02_knight\"", "\"id\": \"skin_01_racer\"", "/groups/0/products/2/id"},
       {"\"currency\": \"Gems\", \"amount\": 40", "\"currency\": \"Stars\", \"amount\": 40",
        "/groups/0/products/4/prices/0/currency"},
       {"\"amount\": 500}]}", "\"amount\": -5}]}", "/groups/0/products/1/prices/0/amount"},
       {"\"id\": \"headstart_1\"", "\"id\": \"headstart\"", "/groups/1/products/0/id"},
       {"\"description\": \"1000 coins\"", "\"description\": \"a pouch\"", "/groups/3/products/0/description"},
       {"\"title\": \"Classic\"", "\"titel\": \"Classic\"", "/groups/0/products/0/titel"},
       {"\"defaultItem\": \"skin_default\"", "\"defaultItem\": \"headstart_1\"", "/groups/0/defaultItem"},
       {"\"weight\": 6", "\"weight\": -1", "/mysteryBox/rewards/0/weight"},
       {"\"id\": \"Gems\", \"icon\"", "\"id\": \"Score\", \"icon\"", "/mysteryBox/rewards/2/id"}},
      load);
}

}  // namespace
