/*
 * Checks that a real-money purchase pays out once, whether the game runs on, the player declines
 * or the process dies midway. Buying the pack in the store leads to the service's confirm
 * callback; a yes leaves a receipt and raises the purchase event, and the listener in the scene
 * turns the product's description into coins. Receipts and funds are kept in the data directory,
 * so a second Shop on the same directory stands for a restart.
 */
#include "platform/store/local_purchase_service.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/store/store_package.h"
#include "shop/iap_store_coins_listener.h"
#include "tests/platform/scoped_temp_dir.h"
#include "tests/shop/store_fixture.h"

namespace {

EngineOptions InDir(const ScopedTempDir& dir) {
  EngineOptions o;
  o.dataDir = dir.Path().string();
  return o;
}

// An engine with the small catalogue, a coin-pack listener in a scene, and a dialog that answers `yes`.
struct Shop {
  Engine engine;
  explicit Shop(const ScopedTempDir& dir, bool yes = true) : engine(InDir(dir)) {
    engine.store().SetCatalogue(SmallCatalogue());
    // Answers inside the call, so the tests can check the outcome as soon as Buy returns.
    engine.purchases().confirm = [yes](const StoreProduct&, std::function<void(bool)> answer) { answer(yes); };
    engine.scenes().Register(
        "Shop", [](Scene& scene) { scene.CreateObject("Coins").AddComponent<BraceUI::IAPStoreCoinsListener>(); });
    engine.scenes().LoadSceneNow("Shop");
  }
};

TEST(LocalPurchaseServiceTest, AConfirmedPackCreditsItsCoinsOnceWithAReceipt) {
  ScopedTempDir dir;
  {
    // The inner scope destroys the first engine before the second one opens the same directory.
    Shop shop(dir);
    PurchaseLog log(shop.engine.store());
    shop.engine.store().Buy("coins_pack");
    EXPECT_EQ(log.succeeded, std::vector<std::string>{"coins_pack"});
    EXPECT_EQ(shop.engine.store().GetFunds("coins"), 2500);
    ASSERT_EQ(shop.engine.purchases().Receipts().size(), 1u);
    EXPECT_TRUE(shop.engine.purchases().Receipts()[0].credited);
  }
  Shop again(dir);  // a restart delivers nothing twice
  EXPECT_EQ(again.engine.store().GetFunds("coins"), 2500);
}

TEST(LocalPurchaseServiceTest, ADeclinedPurchaseChangesNothing) {
  ScopedTempDir dir;
  Shop shop(dir, false);
  PurchaseLog log(shop.engine.store());
  shop.engine.store().Buy("coins_pack");
  EXPECT_EQ(log.failed, std::vector<std::string>{"Purchase cancelled"});
  EXPECT_EQ(shop.engine.store().GetFunds("coins"), 0);
  EXPECT_TRUE(shop.engine.purchases().Receipts().empty());
}

// The game dies after paying, at the moment the coins are being credited: the next start credits
// the pack once, and a further start credits nothing more.
TEST(LocalPurchaseServiceTest, APaymentCutOffByACrashIsCreditedOnceOnTheNextStart) {
  ScopedTempDir dir;
  Log::SetQuiet(true);
  // The child has its own copy of memory, so what it passes on to the parent's engines is what it
  // wrote to the directory.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Shop shop(dir);
    // SIGKILL cannot be caught, so no destructor or exit handler gets a chance to save anything
    // more.
    shop.engine.store().purchaseSucceeded.Add([](const std::string&) { kill(getpid(), SIGKILL); });
    shop.engine.store().Buy("coins_pack");
    _exit(0);  // not reached
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child that got as far as _exit would mean the success event never came, and the rest would
  // prove nothing.
  ASSERT_TRUE(WIFSIGNALED(status));
  // Start 0 credits the payment left open; start 1 must find it marked as credited, or the funds
  // would be 5000.
  for (int start = 0; start < 2; ++start) {
    Shop shop(dir);
    EXPECT_EQ(shop.engine.store().GetFunds("coins"), 2500) << "start " << start;
    ASSERT_EQ(shop.engine.purchases().Receipts().size(), 1u);
    EXPECT_TRUE(shop.engine.purchases().Receipts()[0].credited);
  }
  Log::SetQuiet(false);
}

TEST(LocalPurchaseServiceTest, CoinsAreTheDigitsOfTheDescription) {
  EXPECT_EQ(BraceUI::IAPStoreCoinsListener::CoinsOf("2500 coins were added"), 2500);
  // The comma is skipped and does not end the number: 1 and 000 join to 1000.
  EXPECT_EQ(BraceUI::IAPStoreCoinsListener::CoinsOf("1,000 coins"), 1000);
  EXPECT_EQ(BraceUI::IAPStoreCoinsListener::CoinsOf("no coins"), 0);
  // More digits than an int can hold give its largest value, 2^31 - 1, instead of wrapping.
  EXPECT_EQ(BraceUI::IAPStoreCoinsListener::CoinsOf("99999999999999"), 2147483647);
}

}  // namespace
