#include "platform/storage/store_package.h"

#include <limits>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "tests/platform/save_test_support.h"
#include "tests/platform/scoped_temp_dir.h"

namespace {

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
    EngineOptions o;
    o.dataDir = dir.Path().string();
    Engine engine(o);
    engine.store().SetFunds("coins", 40);
    EXPECT_TRUE(engine.store().Save());
    engine.store().SetFunds("Gems", 3);
  }  // quitting commits what is pending
  EngineOptions o;
  o.dataDir = dir.Path().string();
  Engine engine(o);
  EXPECT_EQ(engine.store().GetFunds("Coins"), 40);
  EXPECT_EQ(engine.store().GetFunds("gems"), 3);
}

TEST(StorePackageTest, FundsStopAtTheTopOfTheIntRange) {
  StorePackage store;
  store.SetFunds("coins", std::numeric_limits<int>::max() - 7);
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
    ASSERT_TRUE(save.Exec("INSERT INTO store_funds VALUES ('coins', 4294967312)"));
  }
  EngineOptions o;
  o.dataDir = dir.Path().string();
  Engine engine(o);
  EXPECT_EQ(engine.store().GetFunds("coins"), 0);
  EXPECT_EQ(engine.store().GetFunds("gems"), 9);
}

}  // namespace
