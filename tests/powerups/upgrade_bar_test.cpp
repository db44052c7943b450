/*
 * Checks that a row of upgrade bars holds one bar per upgrade of a product, lit up to the level
 * bought. BarRow builds an engine with a store and a scene holding pool and spawner; the tests
 * name a product through Init, buy through the store, respawn and read the bars back as a list of
 * flags. Init comes first because it fixes which product the row stands for.
 */
#include "powerups/upgrade_bar.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/store/store_package.h"
#include "tests/shop/store_fixture.h"

namespace {

struct BarRow {
  Engine engine;
  UpgradeBarSpawner* spawner = nullptr;
  SpawnPool* pool = nullptr;

  BarRow() {
    engine.store().SetCatalogue(SmallCatalogue());
    engine.store().SetFunds("coins", 10000);
    // Both pointers are null until LoadSceneNow runs this callback. It captures this, so a BarRow
    // has to stay at its address while the engine holds the callback.
    engine.scenes().Register("Shop", [this](Scene& scene) {
      GameObject& row = scene.CreateObject("Bars");
      pool = row.AddComponent<SpawnPool>();
      spawner = row.AddComponent<UpgradeBarSpawner>();
      spawner->myPool = pool;
      spawner->bar = {"Bar", [](Scene& s) -> GameObject& {
                        GameObject& o = s.CreateObject("Bar");
                        o.AddComponent<UpgradeBar>()->foreground = &s.CreateObject("Lit", &o);
                        return o;
                      }};
    });
    engine.scenes().LoadSceneNow("Shop");
  }
  std::vector<bool> Lit() const {
    std::vector<bool> lit;
    for (UpgradeBar* b : spawner->bars) lit.push_back(b->isOn && b->foreground->activeSelf());
    return lit;
  }
};

TEST(UpgradeBarTest, OneBarPerUpgradeLitUpToTheLevel) {
  BarRow row;
  row.spawner->Init("upgrade_magnet_2");  // the row shows the chain of the base product
  EXPECT_EQ(row.spawner->productID, "upgrade_magnet");
  EXPECT_EQ(row.Lit(), (std::vector<bool>{false, false, false}));
  row.engine.store().Buy("upgrade_magnet_1");
  row.engine.store().Buy("upgrade_magnet_2");
  // Init has already put out three bars, so a count of 3 after this second spawn, not 6, shows
  // that the old bars went back to the pool.
  row.spawner->Spawn();
  EXPECT_EQ(row.Lit(), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(row.pool->SpawnedCount(), 3);
}

TEST(UpgradeBarTest, AProductWithoutUpgradesHasNoBarsAndASecondInitKeepsTheFirstId) {
  BarRow row;
  row.spawner->Init("skin_b");
  EXPECT_EQ(row.spawner->size, 0);
  EXPECT_TRUE(row.spawner->bars.empty());
  // This product has three upgrades, yet no bar appears because the row stays tied to skin_b.
  row.spawner->Init("upgrade_magnet");
  EXPECT_EQ(row.spawner->productID, "skin_b");
  EXPECT_EQ(row.pool->SpawnedCount(), 0);
}

TEST(UpgradeBarTest, ACompletedChainShowsEveryBarLit) {
  BarRow row;
  row.spawner->Init("upgrade_magnet");
  for (const char* id : {"upgrade_magnet_1", "upgrade_magnet_2", "upgrade_magnet_3"}) row.engine.store().Buy(id);
  row.spawner->UpgradeCompleteDisplay();
  EXPECT_EQ(row.Lit(), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(row.pool->SpawnedCount(), 3);
}

}  // namespace
