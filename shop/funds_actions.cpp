/*
 * Shop state actions that weigh prices against the coin and gem balances, turn gems into coins and
 * buy items. CheckInGameCurrency words the offer and ProcessPurchase converts and buys in one go,
 * while the smaller actions do the checking, counting and converting as separate steps. The
 * balances live in the store and are read afresh on each entry. The offer and the purchase both
 * count gems with GemsNeeded, so they agree while balances and rate stay the same.
 */
#include "shop/funds_actions.h"

#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/flow/state_machine.h"
#include "platform/storage/world_variable.h"
#include "platform/storage/world_variable_store.h"
#include "platform/store/store_package.h"

namespace BraceUI {

namespace {

// Currency ids are compared by exact spelling. The capitalised pair serves CheckInGameCurrency and
// ProcessPurchase, the lower-case pair the other checks and conversions.
constexpr const char* MENU_COINS = "Coins";
constexpr const char* MENU_GEMS = "Gems";
constexpr const char* COINS = "coins";
constexpr const char* GEMS = "gems";

}  // namespace

// Rounds up, since a part of a gem cannot be spent: price 250, coins 100, rate 40 leaves 150
// short, and (150 + 39) / 40 gives 4 gems. Returns 0 when the coins suffice, and also for a rate
// of 0 or less, which avoids the division by zero.
int GemsNeeded(int price, int coins, int rate) {
  if (coins >= price || rate <= 0) return 0;
  // Widened before subtracting, so that neither this nor the rounding term overflows int.
  long long shortfall = static_cast<long long>(price) - coins;
  return static_cast<int>((shortfall + rate - 1) / rate);
}

// The rate is the first price amount of the conversion product, read as coins per gem.
int ConversionRate(const StorePackage& store, const std::string& conversionProductId) {
  return FirstPrice(store, conversionProductId);
}

// Ignores the currency of the price. An unknown product or one without prices gives 0.
int FirstPrice(const StorePackage& store, const std::string& productId) {
  const StoreProduct* product = store.Product(productId);
  return product && !product->virtualPrices.empty() ? product->virtualPrices.front().amount : 0;
}

// Each usable price overwrites the verdict, so with several the last one decides. Prices in other
// currencies or below 1 are skipped, and if none is left the verdict keeps its defaults.
CheckInGameCurrency::Verdict CheckInGameCurrency::Evaluate(const StoreProduct& product, const std::string& itemName,
                                                           int c, int g, int rate) {
  Verdict v;
  for (const VirtualPrice& price : product.virtualPrices) {
    int p = price.amount;
    if ((price.currency != MENU_COINS && price.currency != MENU_GEMS) || p < 1) continue;
    v.purchaseType.clear();
    if (price.currency == MENU_COINS) {
      // The coins she would have if every gem were converted. With 40 coins, 3 gems and rate 20
      // that is 100, so a price of 100 is still within reach and asks for exactly 3 gems.
      long long reach = c + static_cast<long long>(g) * rate;
      if (p <= c) {
        v.popupMessage = "Confirm purchase of " + itemName + " with " + std::to_string(p) + " coin(s)?";
        v.purchaseType = "CoinsOnly";
        v.event = "PurchaseOkay";
        v.redden = false;
      } else if (p <= reach) {
        v.popupMessage = "Not enough coins! Purchase " + itemName + " with additional " +
                         std::to_string(GemsNeeded(p, c, rate)) + " gem(s)?";
        v.event = "PurchaseOkay";
        v.redden = true;
      } else {
        v.popupMessage = "Sorry, you do not have enough coins and gems!";
        v.event = "InsufficientGems";
        v.redden = true;
      }
    } else if (p <= g) {
      v.popupMessage = "Confirm purchase of " + itemName + " with " + std::to_string(p) + " gem(s)?";
      v.event = "PurchaseOkay";
      v.redden = false;
    } else {
      v.popupMessage = "Sorry, you do not have enough gems!";
      v.event = "InsufficientGems";
      v.redden = true;
    }
  }
  return v;
}

void CheckInGameCurrency::OnEnter() {
  StorePackage& store = engine().store();
  if (const StoreProduct* product = store.Product(itemId)) {
    // An unknown item skips all this and leaves the earlier results in place; the state still
    // finishes.
    Verdict v = Evaluate(*product, itemName, store.GetFunds(MENU_COINS), store.GetFunds(MENU_GEMS), conversionFactor);
    // The message and purchase type are stored before the event goes out, so whatever reacts to it
    // can already read them.
    purchaseTypeStr = v.purchaseType;
    popupMessageStr = v.popupMessage;
    if (!v.event.empty()) {
      if (shopFsm) {
        shopFsm->SendEvent(v.event);
      } else {
        SendEvent(v.event);
      }
    }
    shouldReddenPrice = v.redden;
  }
  Finish();
}

void ProcessPurchase::Run(StorePackage& store, const std::string& itemId, int rate) {
  const StoreProduct* product = store.Product(itemId);
  if (!product) return;
  int c = store.GetFunds(MENU_COINS);
  int g = store.GetFunds(MENU_GEMS);
  for (const VirtualPrice& price : product->virtualPrices) {
    // Coins raised for one price count towards the next, because c and g carry over between
    // rounds.
    if (price.currency != MENU_COINS || c >= price.amount) continue;
    int n = GemsNeeded(price.amount, c, rate);
    Log::Info("conversion: {}|{}|{}", n, c - price.amount, rate);
    g -= n;
    Log::Info("converting gems: {}", g);
    // Whole gems may bring in more than the shortfall: 4 gems at rate 40 turn 100 coins into 260
    // for a price of 250, and the 10 over stay in the balance.
    c += n * rate;
    store.SetFunds(MENU_COINS, c);
    store.SetFunds(MENU_GEMS, g);
  }
  // Comes after the conversion, so that the purchase finds the raised coin balance.
  if (store.ItemView(itemId)) store.Buy(itemId);
}

void ProcessPurchase::OnEnter() {
  Run(engine().store(), itemId, conversionFactor);
  Finish();
}

bool CanConvertGems::Check(const StorePackage& store) {
  int p = FirstPrice(store, productId);
  int r = ConversionRate(store, conversionProductId);
  // Zero or negative when the coins already cover the price, in which case no gems are needed to
  // pass.
  long long shortfall = static_cast<long long>(p) - store.GetFunds(COINS);
  // Gems that exactly cover the shortfall are enough, as CheckInGameCurrency has it.
  if (shortfall <= static_cast<long long>(store.GetFunds(GEMS)) * r) return true;
  // The gem count in the message is the action's own field, which is not worked out here.
  errorMessage = "You need at least <b>" + std::to_string(p) + " coins </b>or\n<b>" + std::to_string(gemsNeeded) +
                 " gems</b> to purchase this item.";
  return false;
}

void CanConvertGems::OnEnter() { SendEvent(Check(engine().store()) ? trueEvent : falseEvent); }

void GetGemCountToConvert::Count(const StorePackage& store) {
  int p = FirstPrice(store, productId);
  int r = ConversionRate(store, conversionProductId);
  int c = store.GetFunds(COINS);
  Log::Info("GetGemCount | coinConversion {}", r);
  int n = GemsNeeded(p, c, r);
  // Logged as coins minus price, so a shortfall shows as a negative number.
  Log::Info("GetGemCount | diff {}", c - p);
  Log::Info("GetGemCount | gemsNeeded {}", n);
  gemsNeeded = n;
  const StoreProduct* product = store.Product(productId);
  confirmMessage = "Not enough coins! Buy " + (product ? product->title : std::string()) + " with additional " +
                   std::to_string(n) + " gems?";
}

// Never finishes by itself: the state that runs it is left by other means.
void GetGemCountToConvert::OnEnter() { Count(engine().store()); }

// Takes the gem count as given and credits it at the full rate, so 4 gems at rate 40 add 160
// coins.
void ConvertGemsToCoins::Convert(StorePackage& store, int gems, const std::string& conversionProductId) {
  int r = ConversionRate(store, conversionProductId);
  store.SetFunds(GEMS, store.GetFunds(GEMS) - gems);
  store.SetFunds(COINS, store.GetFunds(COINS) + gems * r);
}

void ConvertGemsToCoins::OnEnter() {
  Convert(engine().store(), gemsNeeded, conversionProductId);
  SendEvent(finishedEvent);
}

// Exactly the price is enough: the same test as CheckSufficientFunds.
bool CanPurchaseProduct::Check(const StorePackage& store, const std::string& productId) {
  return FirstPrice(store, productId) <= store.GetFunds(COINS);
}

void CanPurchaseProduct::OnEnter() { SendEvent(Check(engine().store(), productId) ? trueEvent : falseEvent); }

bool CheckSufficientFunds::Check(const StorePackage& store, const std::string& productID) {
  Log::Info("CheckSufficientFunds: {}", productID);
  return store.GetFunds(COINS) >= FirstPrice(store, productID);
}

void CheckSufficientFunds::OnEnter() { SendEvent(Check(engine().store(), productID) ? successEvent : failedEvent); }

void SetFundsAction::OnEnter() {
  WorldVariable* variable = engine().worldVariables().Find(worldVariableName);
  // A missing variable counts as 0: adding then leaves the balance as it was, while setting
  // empties it.
  int v = variable ? variable->Value() : 0;
  StorePackage& store = engine().store();
  store.SetFunds(currency, isAdd ? store.GetFunds(currency) + v : v);
  Finish();
}

}  // namespace BraceUI
