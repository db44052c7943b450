/*
 * Checks the store's funds, purchases, upgrade chains, selections and player data, both in memory
 * and across restarts. Tests of pure rules use a bare StorePackage, mostly with the catalogue from
 * SmallCatalogue. Tests of saving reach the store through an Engine on a temporary folder:
 * destroying that engine commits what is pending, and a second engine on the same folder plays the
 * restart. Some also open save.db through a RawConnection, to read or change the rows without
 * going through the store.
 */
#include "platform/store/store_package.h"

#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "tests/platform/save_test_support.h"
#include "tests/platform/scoped_temp_dir.h"
#include "tests/shop/store_fixture.h"

namespace {

// Engines built from the same folder share one save, which is how the tests below imitate quitting
// and starting again.
EngineOptions InDir(const ScopedTempDir& dir) {
  EngineOptions o;
  o.dataDir = dir.Path().string();
  return o;
}

TEST(StorePackageTest, EitherSpellingReachesOneBalance) {
  StorePackage store;
  store.SetFunds("Coins", 120);
  EXPECT_EQ(store.GetFunds("coins"), 120);
  store.IncreaseFunds("coins", 5);
  EXPECT_EQ(store.GetFunds("COINS"), 125);
  store.SetFunds("gems", 7);
  EXPECT_EQ(store.GetFunds("Gems"), 7);
  EXPECT_EQ(store.GetFunds("tickets"), 0);
}

TEST(StorePackageTest, SavedFundsSurviveARestartAndUnsavedOnesWaitForTheFlush) {
  ScopedTempDir dir;
  {
    Engine engine(InDir(dir));
    engine.store().SetFunds("coins", 40);
    EXPECT_TRUE(engine.store().Save());
    // Set after the Save, so this amount reaches the disk only through the engine's destruction at
    // the end of the block. The block also makes sure the first engine is gone before the second
    // one opens the folder.
    engine.store().SetFunds("Gems", 3);
  }  // quitting commits what is pending
  Engine engine(InDir(dir));
  EXPECT_EQ(engine.store().GetFunds("Coins"), 40);
  EXPECT_EQ(engine.store().GetFunds("gems"), 3);
}

// Saves after saves, each changing the funds its own way: the table ends as the funds are, row for row.
TEST(StorePackageTest, EverySaveLeavesTheFundsTableAsTheFundsAre) {
  struct Step {
    const char* what;
    std::function<void(StorePackage&, RawConnection&)> change;
  };
  // The steps run in order on one engine, each starting from what the one before left, so their
  // order matters: gems must be 3 in the table before the row is deleted.
  const std::vector<Step> steps = {
      {"first save", [](StorePackage& s, RawConnection&) { s.SetFunds("coins", 10); }},
      {"amount changed", [](StorePackage& s, RawConnection&) { s.SetFunds("coins", 11); }},
      {"currency added", [](StorePackage& s, RawConnection&) { s.SetFunds("Gems", 2); }},
      {"both changed", [](StorePackage& s, RawConnection&) {
         s.IncreaseFunds("coins", 5);
         s.SetFunds("gems", 3);
       }},
      {"row lost under the game",
       [](StorePackage& s, RawConnection& raw) {
         // The row vanishes through a second connection, unseen by the store. The next save has to
         // put it back with amount 4, which an update of an existing row alone could not do.
         ASSERT_TRUE(raw.Exec("DELETE FROM store_funds WHERE currency = 'gems'"));
         s.SetFunds("gems", 4);
       }},
      {"cleared", [](StorePackage& s, RawConnection&) { s.ClearAll(); }},
      {"after clearing", [](StorePackage& s, RawConnection&) { s.SetFunds("coins", 7); }},
  };
  ScopedTempDir dir;
  Engine engine(InDir(dir));
  RawConnection raw(dir / "save.db");
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change(engine.store(), raw);
    ASSERT_TRUE(engine.store().Save());
    std::vector<std::pair<std::string, int>> funds = engine.store().Currencies();
    // The count catches rows that should have gone, such as those left after clearing; the loop
    // then catches missing rows and wrong amounts. Together they show that the table and the funds
    // are equal.
    EXPECT_EQ(raw.Text("SELECT count(*) FROM store_funds"), std::to_string(funds.size()));
    for (const auto& [name, amount] : funds)
      EXPECT_EQ(raw.Text("SELECT amount FROM store_funds WHERE currency = '" + name + "'"), std::to_string(amount));
  }
}

TEST(StorePackageTest, FundsStopAtTheTopOfTheIntRange) {
  StorePackage store;
  store.SetFunds("coins", std::numeric_limits<int>::max() - 7);
  // Seven below the maximum plus 16 would land nine above it, so the sum has to stop at the limit
  // instead of overflowing.
  store.IncreaseFunds("coins", 16);
  EXPECT_EQ(store.GetFunds("coins"), std::numeric_limits<int>::max());
}

// A stored amount beyond the int range is not read as a wrapped int; the rest of the save still loads.
TEST(StorePackageTest, StoredFundsBeyondTheIntRangeAreSkipped) {
  ScopedTempDir dir;
  {
    EngineOptions o;
    o.dataDir = dir.Path().string();
    Engine engine(o);
    engine.store().SetFunds("gems", 9);
  }
  {
    RawConnection save(dir / "save.db");
    // 4294967312 is 2^32 + 16, so cutting it to 32 bits would give a believable 16 coins. The row
    // is added once the first engine has closed, and the next engine has to read it as absent.
    ASSERT_TRUE(save.Exec("INSERT INTO store_funds VALUES ('coins', 4294967312)"));
  }
  EngineOptions o;
  o.dataDir = dir.Path().string();
  Engine engine(o);
  EXPECT_EQ(engine.store().GetFunds("coins"), 0);
  EXPECT_EQ(engine.store().GetFunds("gems"), 9);
}

TEST(StorePackageTest, BuyingChecksEveryRuleBeforeTakingCoins) {
  StorePackage store;
  store.SetCatalogue(SmallCatalogue());
  // Made before the first Buy so that it records every outcome, in order.
  PurchaseLog log(store);
  store.SetFunds("coins", 240);
  store.Buy("skin_b");  // 250 coins
  store.Buy("skin_locked");
  store.Buy("upgrade_magnet_2");  // before the first
  store.Buy("nothing");
  EXPECT_TRUE(log.succeeded.empty());
  // One refusal for each rule, in the order of the calls: 240 coins against a price of 250, level
  // 0 against 3, an upgrade whose predecessor is not owned, and an id outside the catalogue. None
  // of them may change the funds or the purchases.
  EXPECT_EQ(log.failed, (std::vector<std::string>{"Not enough Coins", "Reach level 3",
                                                  "Buy the upgrade before upgrade_magnet_2 title first",
                                                  "Unknown product nothing"}));
  EXPECT_EQ(store.GetFunds("Coins"), 240);
  EXPECT_TRUE(store.Purchased().empty());

  store.SetPlayerData("level", "3");  // text reads as its number
  store.Buy("skin_locked");
  store.Buy("skin_locked");  // owned already
  store.Buy("shield_3");
  store.Buy("shield_3");  // consumables sell again
  EXPECT_EQ(log.succeeded, (std::vector<std::string>{"skin_locked", "shield_3", "shield_3"}));
  // One skin at 10 and two shields at 30 each leave 170; the second try at the owned skin costs
  // nothing. The shields do not show up in Purchased, which is why they can be bought again.
  EXPECT_EQ(store.GetFunds("coins"), 240 - 10 - 60);
  EXPECT_EQ(store.Purchased(), std::vector<std::string>{"skin_locked"});
}

// A chain written in a loop ends where it would come round again, wherever it closes.
TEST(StorePackageTest, AChainThatLoopsStopsWhereItCloses) {
  struct Case {
    // Pairs of a product id and the id it names as next; `after` is the chain expected to follow
    // "a", without "a" itself.
    std::vector<std::pair<std::string, std::string>> nexts;
    std::vector<std::string> after;
  };
  const Case cases[] = {
      {{{"a", "b"}, {"b", "a"}}, {"b"}},
      {{{"a", "b"}, {"b", "c"}, {"c", "b"}}, {"b", "c"}},
      {{{"a", "b"}, {"b", "b"}}, {"b"}},
      {{{"a", "b"}, {"b", "c"}}, {"b", "c"}},
  };
  for (const Case& c : cases) {
    StoreCatalogue catalogue;
    for (const auto& [id, next] : c.nexts) {
      StoreProduct p;
      p.id = id;
      p.requirement.nextId = next;
      catalogue.upgrades.push_back(p);
    }
    // With a to b, b to c and c to b, the walk lists b and c and stops, as b is already there. In
    // the last case c has no product of its own but is still listed, because b names it.
    EXPECT_EQ(catalogue.UpgradesAfter("a"), c.after);
    StorePackage store;
    store.SetCatalogue(catalogue);
    // Only the end of the chain is marked as bought, yet the level is the full length: owning c in
    // the chain b, c gives level 2, not 1.
    store.SetPurchased(c.after.back());
    EXPECT_EQ(store.GetUpgradeLevel("a"), static_cast<int>(c.after.size()));
  }
}

TEST(StorePackageTest, UpgradeChainsAnswerCurrentAndNext) {
  StorePackage store;
  store.SetCatalogue(SmallCatalogue());
  EXPECT_EQ(store.GetUpgrades("upgrade_magnet"),
            (std::vector<std::string>{"upgrade_magnet_1", "upgrade_magnet_2", "upgrade_magnet_3"}));
  // With nothing bought, the base id itself stands as the current upgrade and the first of the
  // chain is next. The base is not part of the list that GetUpgrades returns.
  EXPECT_EQ(store.GetCurrentUpgrade("upgrade_magnet"), "upgrade_magnet");
  EXPECT_EQ(store.GetNextUpgrade("upgrade_magnet"), "upgrade_magnet_1");
  store.SetFunds("coins", 1000);
  store.Buy("upgrade_magnet_1");
  store.Buy("upgrade_magnet_2");
  EXPECT_EQ(store.GetCurrentUpgrade("upgrade_magnet"), "upgrade_magnet_2");
  EXPECT_EQ(store.GetNextUpgrade("upgrade_magnet"), "upgrade_magnet_3");
  EXPECT_EQ(store.GetFunds("coins"), 1000 - 100 - 200);
}

TEST(StorePackageTest, SelectionIsPerGroupAndSingleReplaces) {
  StorePackage store;
  store.SetCatalogue(SmallCatalogue());
  store.Select("skin_a", true);
  // The flag decides between replacing and adding: false keeps skin_a selected beside skin_b,
  // while the later true for skin_locked clears both.
  store.Select("skin_b", false);
  EXPECT_EQ(store.SelectedIn("Avatar"), (std::vector<std::string>{"skin_a", "skin_b"}));
  store.Select("skin_locked", true);
  EXPECT_EQ(store.SelectedIn("Avatar"), std::vector<std::string>{"skin_locked"});
  EXPECT_FALSE(store.IsSelected("skin_a"));
  // A single selection clears its own group only, so choosing in Items leaves the choice in Avatar
  // as it was.
  store.Select("shield_3", true);
  EXPECT_EQ(store.SelectedIn("Items"), std::vector<std::string>{"shield_3"});
  EXPECT_EQ(store.SelectedIn("Avatar"), std::vector<std::string>{"skin_locked"});
}

TEST(StorePackageTest, PlayerDataReadsAsIntAndAbsentIsZero) {
  StorePackage store;
  struct Case {
    nlohmann::json value;
    int expected;
  } cases[] = {{7, 7}, {"12", 12}, {"12x", 0}, {2.9, 2}, {true, 1}, {nlohmann::json::array(), 0}, {1e30, 2147483647}};
  for (const Case& c : cases) {
    store.SetPlayerData("k", c.value);
    EXPECT_EQ(store.GetPlayerData("k"), c.expected) << c.value.dump();
  }
  EXPECT_EQ(store.GetPlayerData("absent"), 0);
  store.SetPlayerData("level", 2);
  store.IncrementPlayerData("level", 0);
  EXPECT_EQ(store.GetPlayerData("level"), 2);
}

TEST(StorePackageTest, EverythingSurvivesARestartAndClearAllForgetsIt) {
  ScopedTempDir dir;
  {
    Engine engine(InDir(dir));
    StorePackage& store = engine.store();
    store.SetCatalogue(SmallCatalogue());
    store.SetFunds("coins", 500);
    // The skin costs 250 of the 500 coins, which leaves the 250 read back below. The selection and
    // the player data set after it are written by the time the engine has closed.
    store.Buy("skin_b");  // committed at once
    store.Select("skin_b", true);
    store.SetPlayerData("shield_3", "2");
  }
  {
    Engine engine(InDir(dir));
    StorePackage& store = engine.store();
    // Each new engine is given the catalogue again before item views are asked for; the views are
    // built from its products.
    store.SetCatalogue(SmallCatalogue());
    EXPECT_EQ(store.GetFunds("Coins"), 250);
    EXPECT_EQ(store.Purchased(), std::vector<std::string>{"skin_b"});
    EXPECT_EQ(store.SelectedIn("Avatar"), std::vector<std::string>{"skin_b"});
    EXPECT_EQ(store.GetPlayerData("shield_3"), 2);
    ASSERT_NE(store.ItemView("skin_b"), nullptr);
    EXPECT_TRUE(store.ItemView("skin_b")->shownPurchased);
    store.ClearAll();
  }
  // A third start reads the folder once more, to show that ClearAll emptied the save itself and
  // not just the store in memory.
  Engine engine(InDir(dir));
  EXPECT_EQ(engine.store().GetFunds("coins"), 0);
  EXPECT_TRUE(engine.store().Purchased().empty());
  EXPECT_TRUE(engine.store().AllSelected().empty());
  EXPECT_TRUE(engine.store().PlayerDataKeys().empty());
}

TEST(StorePackageTest, ItemViewsFollowTheRequirements) {
  StorePackage store;
  store.SetCatalogue(SmallCatalogue());
  EXPECT_FALSE(store.ItemView("skin_locked")->unlocked);
  EXPECT_EQ(store.ItemView("upgrade_magnet_1"), store.ItemView("upgrade_magnet"));  // upgrades show through their base
  EXPECT_EQ(store.ItemView("nothing"), nullptr);
  store.SetPlayerData("level", 3);
  // Called after the level has changed, to bring the views' `unlocked` flags in line with the
  // requirement of level 3 that skin_locked now meets.
  store.UnlockItemViews();
  EXPECT_TRUE(store.ItemView("skin_locked")->unlocked);
}

}  // namespace
