/*
 * Turns a successful real-money purchase into coins and a notification. While enabled, the
 * component listens to the store's purchase event; the handler looks the product up, reads the
 * coin amount out of its description, adds it to the "coins" funds and then shows the message.
 */
#include "shop/iap_store_coins_listener.h"

#include <limits>

#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/store/local_purchase_service.h"
#include "platform/store/store_package.h"

namespace BraceUI {

void IAPStoreCoinsListener::OnEnable() {
  engine().store().purchaseSucceeded.Add(this, &IAPStoreCoinsListener::HandleSuccessfulPurchase);
  // Comes after the subscription, so that a purchase delivered from here finds the handler in
  // place.
  engine().purchases().DeliverPending();
}

void IAPStoreCoinsListener::OnDisable() {
  engine().store().purchaseSucceeded.Remove(this, &IAPStoreCoinsListener::HandleSuccessfulPurchase);
}

// Digits are joined across whatever separates them: "1,500 coins" gives 1500, but "2 packs of 50"
// gives 250, so a description may hold no other number.
int IAPStoreCoinsListener::CoinsOf(const std::string& description) {
  long long coins = 0;
  for (char c : description) {
    if (c < '0' || c > '9') continue;
    coins = coins * 10 + (c - '0');
    // A description with too many digits credits no more than an int holds.
    if (coins > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  }
  return static_cast<int>(coins);
}

void IAPStoreCoinsListener::HandleSuccessfulPurchase(const std::string& id) {
  StorePackage& store = engine().store();
  if (store.debug) Log::Info("HandleSuccessfulPurchase: {}", id);
  const StoreProduct* product = store.Product(id);
  // The event also reports other kinds of product; those and unknown ids credit nothing.
  if (!product || product->type != StoreProduct::REAL_CONSUMABLE) return;
  int coins = CoinsOf(product->description);
  store.IncreaseFunds("coins", coins);
  std::string message = successMessageFormat;
  std::size_t at = message.find("{}");
  if (at != std::string::npos) message.replace(at, 2, std::to_string(coins));
  Show(successMessageTitle, message);
}

void IAPStoreCoinsListener::ShowSuccess() { Show(successMessageTitle, successMessageFormat); }

void IAPStoreCoinsListener::ShowError(const std::string& text) { Show("", text); }

void IAPStoreCoinsListener::Show(const std::string& title, const std::string& message) {
  // Without a callback the message is dropped, while the coins stay credited.
  if (showNotification) showNotification(successNotificationName, title, message);
}

}  // namespace BraceUI
