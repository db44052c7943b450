/*
 * Checks what a purchase costs when gems may make up for missing coins: the rounding, the messages
 * shown, and the funds left afterwards. The first two tests pass plain numbers to functions that
 * need no store. The other two set up a store from a small catalogue, reprice its second product,
 * skin_b, and hand the catalogue to the store again after each change of price. The rate is in
 * coins per gem, 10 in nearly all the cases.
 */
#include "shop/funds_actions.h"

#include <gtest/gtest.h>

#include "tests/shop/store_fixture.h"

namespace {

using BraceUI::CheckInGameCurrency;

TEST(FundsActionsTest, GemsNeededRoundsUpAndIsZeroWithoutShortfall) {
  struct Case {
    // The shortfall is divided by the rate and rounded up: 250 - 180 = 70 takes 7 gems, 255 - 180
    // = 75 takes 8, and a single missing coin still takes a whole gem. Coins beyond the price give
    // 0, not a negative count.
    int price, coins, rate, gems;
  } cases[] = {{250, 180, 10, 7}, {255, 180, 10, 8}, {250, 250, 10, 0},
               {250, 300, 10, 0}, {251, 250, 10, 1}, {100, 0, 1, 100}};
  for (const Case& c : cases)
    EXPECT_EQ(BraceUI::GemsNeeded(c.price, c.coins, c.rate), c.gems) << c.price << " " << c.coins;
}

TEST(FundsActionsTest, CheckInGameCurrencyFollowsTheConversionTable) {
  struct Case {
    int price, coins, gems;
    std::string message, event, type;
    // True whenever the coins alone fall short, even if the gems can cover the rest. The type is
    // CoinsOnly just when coins pay for everything.
    bool redden;
  } cases[] = {
      {250, 180, 7, "Not enough coins! Purchase Cape with additional 7 gem(s)?", "PurchaseOkay", "", true},
      {250, 180, 6, "Sorry, you do not have enough coins and gems!", "InsufficientGems", "", true},
      {250, 250, 0, "Confirm purchase of Cape with 250 coin(s)?", "PurchaseOkay", "CoinsOnly", false},
      {255, 180, 8, "Not enough coins! Purchase Cape with additional 8 gem(s)?", "PurchaseOkay", "", true},
  };
  for (const Case& c : cases) {
    StoreProduct cape = MakeProduct("cape", 4, {{"Coins", c.price}});
    CheckInGameCurrency::Verdict v = CheckInGameCurrency::Evaluate(cape, "Cape", c.coins, c.gems, 10);
    EXPECT_EQ(v.popupMessage, c.message);
    EXPECT_EQ(v.event, c.event);
    EXPECT_EQ(v.purchaseType, c.type);
    EXPECT_EQ(v.redden, c.redden);
  }
  // Gem prices, and a zero price that does not count.
  StoreProduct gemOnly = MakeProduct("g", 4, {{"Coins", 0}, {"Gems", 5}});
  EXPECT_EQ(CheckInGameCurrency::Evaluate(gemOnly, "G", 0, 5, 10).popupMessage, "Confirm purchase of G with 5 gem(s)?");
  EXPECT_EQ(CheckInGameCurrency::Evaluate(gemOnly, "G", 0, 4, 10).popupMessage, "Sorry, you do not have enough gems!");
  StoreProduct free = MakeProduct("f", 4, {{"Coins", 0}});
  // With its one price at zero nothing is left to charge, so no event is named.
  EXPECT_TRUE(CheckInGameCurrency::Evaluate(free, "F", 0, 0, 10).event.empty());
}

TEST(FundsActionsTest, ProcessPurchaseConvertsOnlyTheGemsNeededAndKeepsTheRemainder) {
  struct Case {
    // At 255 with 180 coins, 8 gems become 80 coins: 180 + 80 - 255 leaves 5. Someone with 10 gems
    // keeps the other 2, and where the coins suffice the gems are untouched.
    int price, coins, gems, coinsAfter, gemsAfter;
  } cases[] = {{250, 180, 7, 0, 0}, {255, 180, 8, 5, 0}, {255, 180, 10, 5, 2}, {100, 150, 3, 50, 3}};
  for (const Case& c : cases) {
    StoreCatalogue catalogue = SmallCatalogue();
    catalogue.groups[0].products[1].virtualPrices = {{"Coins", c.price}};
    StorePackage store;
    store.SetCatalogue(catalogue);
    // Attached before the purchase runs, so that it is there when the success is reported.
    PurchaseLog log(store);
    store.SetFunds("coins", c.coins);
    store.SetFunds("gems", c.gems);
    BraceUI::ProcessPurchase::Run(store, "skin_b", 10);
    EXPECT_EQ(log.succeeded, std::vector<std::string>{"skin_b"});
    // Funds set as "coins" are read back as "Coins": the store matches currency names without
    // regard to case.
    EXPECT_EQ(store.GetFunds("Coins"), c.coinsAfter) << c.price;
    EXPECT_EQ(store.GetFunds("Gems"), c.gemsAfter) << c.price;
  }
}

TEST(FundsActionsTest, ExactlyEnoughCoinsOrGemsIsEnoughForEveryCheck) {
  StoreCatalogue catalogue = SmallCatalogue();
  catalogue.groups[0].products[1].virtualPrices = {{"Coins", 100}};
  StorePackage store;
  store.SetCatalogue(catalogue);
  struct Case {
    int coins;
    bool enough;
  } cases[] = {{99, false}, {100, true}, {101, true}};
  // One coin below, at and above the price, so that a strict comparison in either check would
  // show.
  for (const Case& c : cases) {
    store.SetFunds("coins", c.coins);
    EXPECT_EQ(BraceUI::CanPurchaseProduct::Check(store, "skin_b"), c.enough) << c.coins;
    EXPECT_EQ(BraceUI::CheckSufficientFunds::Check(store, "skin_b"), c.enough) << c.coins;
  }

  catalogue.groups[0].products[1].virtualPrices = {{"Coins", 250}};
  store.SetCatalogue(catalogue);
  store.SetFunds("coins", 180);
  store.SetFunds("gems", 7);
  BraceUI::CanConvertGems convert;
  convert.productId = "skin_b";
  // Given by hand here, while the counter further down works the same 7 out from the price and the
  // coins.
  convert.gemsNeeded = 7;
  EXPECT_TRUE(convert.Check(store));  // 7 gems buy exactly the 70 coins missing
  store.SetFunds("gems", 6);
  EXPECT_FALSE(convert.Check(store));
  EXPECT_EQ(convert.errorMessage, "You need at least <b>250 coins </b>or\n<b>7 gems</b> to purchase this item.");
  store.SetFunds("gems", 8);

  BraceUI::GetGemCountToConvert count;
  count.productId = "skin_b";
  count.Count(store);
  // Eight gems are held but 7 are asked for: the count follows the shortfall, not what the player
  // owns.
  EXPECT_EQ(count.gemsNeeded, 7);
  EXPECT_EQ(count.confirmMessage, "Not enough coins! Buy skin_b title with additional 7 gems?");
  BraceUI::ConvertGemsToCoins::Convert(store, 7, "gem_coin_conversion");
  // The 7 gems bring in 70 coins, so 180 rises to 250, and one of the 8 gems remains.
  EXPECT_EQ(store.GetFunds("coins"), 250);
  EXPECT_EQ(store.GetFunds("gems"), 1);
}

}  // namespace
