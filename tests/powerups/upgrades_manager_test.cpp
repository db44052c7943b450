/*
 * Checks how an upgrade level is worked out from the products bought, how a base id is cut from an
 * upgrade id, and how a level picks a powerup's duration. The level comes from the engine's store,
 * so that test sets up a catalogue and funds first; the other two work on plain values.
 */
#include "powerups/upgrades_manager.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/store/store_package.h"
#include "powerups/powerup_upgrade_data.h"
#include "tests/shop/store_fixture.h"

namespace {

TEST(UpgradesManagerTest, TheLevelIsThePositionOfTheLastUpgradeBought) {
  Engine engine;
  engine.store().SetCatalogue(SmallCatalogue());
  UpgradesManager* manager = UpgradesManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->GetCurrentUpgradeLevel("upgrade_magnet"), 0);
  EXPECT_EQ(manager->GetUpgradeCount("upgrade_magnet"), 3);
  engine.store().SetFunds("coins", 1000);
  engine.store().Buy("upgrade_magnet_1");
  engine.store().Buy("upgrade_magnet_2");
  EXPECT_EQ(UpgradesManager::LevelOf("upgrade_magnet"), 2);
  EXPECT_EQ(manager->productID, "upgrade_magnet");
  // A product without a chain has no upgrades and stays at 0.
  EXPECT_EQ(manager->GetUpgradeCount("skin_b"), 0);
  EXPECT_EQ(manager->GetCurrentUpgradeLevel("skin_b"), 0);
}

TEST(UpgradesManagerTest, TheBaseIdLosesItsTrailingNumberOnly) {
  struct Case {
    const char* id;
    const char* base;
  } cases[] = {{"magnet_2", "magnet"}, {"upgrade_magnet_12", "upgrade_magnet"},
               {"speed3", "speed"},    {"float", "float"},
               {"_1_2", ""},           {"", ""}};
  // An underscore before the number is optional, as speed3 gives speed, and repeated numbers go
  // too: _1_2 loses _2, then _1, and ends empty.
  for (const Case& c : cases) EXPECT_EQ(UpgradesManager::GetBaseUpgradeID(c.id), c.base) << c.id;
}

TEST(UpgradesManagerTest, DurationsFollowTheLevel) {
  MagnetPowerup magnet;
  magnet.defaultDuration = 8;
  magnet.levelsDuration = {8, 10, 12};
  EXPECT_EQ(magnet.DurationForLevel(0), 8);
  EXPECT_EQ(magnet.DurationForLevel(1), 10);
  // The level is an index into levelsDuration; 5 lies past the last index, 2, so the last entry,
  // 12, is used.
  EXPECT_EQ(magnet.DurationForLevel(5), 12);
}

}  // namespace
