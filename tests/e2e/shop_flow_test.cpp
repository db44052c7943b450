// The shop driven as a person would, through the executable's --script, over several sessions on one
// data directory: coins earned in a run, a costume bought and worn in the next run, the magnet's first
// upgrade lengthening the next run's magnet, gems covering a coin shortfall, a coin pack paid once
// through the purchase dialog. Funds are seeded through the save's export and import.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "scenes/game_content.h"
#include "tests/e2e/child_process.h"
#include "tests/platform/scoped_temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Names = std::vector<std::string>;

struct ScriptResult {
  int status = -1;
  nlohmann::json summary;
  std::string err;
};

constexpr const char* FIRST_START = "press StartButton\npress Ok\npress Ok\n";
constexpr const char* START = "press StartButton\n";
constexpr const char* RIDE = "press PlayButton\nride 120\npress ResultsMenuButton\nwait 1\n";

// From the main menu: the shop, a tab, an item, and its action button.
std::string ActOn(const std::string& tab, const std::string& item) {
  return std::string(START) + "press ShopButton\npress ShopTab" + tab + "\nwait 1\npress ShopItem_" + item +
         "\npress ShopActionButton\n";
}

class ShopFlowTest : public ::testing::Test {
 protected:
  ScriptResult Play(const std::string& script, const char* autopilot = "never-jump") {
    fs::path file = dir / ("script" + std::to_string(++runs) + ".txt");
    std::ofstream(file) << script;
    ScriptResult r;
    // By default a rider who never jumps, so that a run soon ends at a crash.
    r.status =
        Pelka({"--headless", "--seed", "7", "--json", "--autopilot", autopilot, "--script", file.string()}, r.err);
    r.summary = nlohmann::json::parse(ChildProcess::ReadFile(dir / "out.txt"), nullptr, false);
    return r;
  }
  int Pelka(std::vector<std::string> args, std::string& err) {
    args.insert(args.end(), {"--data-dir", (dir / "data").string()});
    ChildProcess child(args, dir / "out.txt", dir / "err.txt");
    int status = child.Wait(180s);
    err = ChildProcess::ReadFile(dir / "err.txt");
    return status;
  }
  nlohmann::json Export() {
    std::string err;
    EXPECT_EQ(Pelka({"--export-save", (dir / "save.json").string()}, err), 0) << err;
    return nlohmann::json::parse(ScopedTempDir::ReadBytes(dir / "save.json"));
  }
  // The inventory part of the save, as the cloud save holds it.
  nlohmann::json Inventory() { return nlohmann::json::parse(Export()["i"].get<std::string>()); }
  // The first start's title and tutorial, out of the way of the sessions that follow.
  void FirstStart() {
    ScriptResult first = Play(std::string(FIRST_START) + "wait 1\n");
    ASSERT_EQ(first.status, 0) << first.err;
  }
  void SeedFunds(int coins, int gems) {
    nlohmann::json save = Export();
    nlohmann::json inventory = nlohmann::json::parse(save["i"].get<std::string>());
    inventory["x"] = {{"coins", coins}, {"gems", gems}};
    save["i"] = inventory.dump();
    ScopedTempDir::WriteBytes(dir / "seed.json", save.dump());
    std::string err;
    ASSERT_EQ(Pelka({"--import-save", (dir / "seed.json").string()}, err), 0) << err;
  }

  ScopedTempDir dir;
  int runs = 0;
  GameContent content = GameContent::Load(fs::path(PELKA_SOURCE_DIR) / "content");
};

TEST_F(ShopFlowTest, ACostumeBoughtWithCoinsAndGemsIsWornInTheNextRun) {
  // A real ride earns coins; she leaves it from the pause menu.
  ScriptResult first =
      Play(std::string(FIRST_START) + "press PlayButton\nride 30\nback\npress PauseQuitButton\nwait 1\n", "play");
  ASSERT_EQ(first.status, 0) << first.err;
  ASSERT_GT(first.summary["coinsCollected"].get<int>(), 0);
  EXPECT_GT(first.summary["store"]["coins"].get<int>(), 0);
  EXPECT_EQ(first.summary["store"]["equipped"]["Avatar"], "skin_default");

  // The racer costs 500 coins: 185 coins and 32 gems at 10 coins a gem leave 5 coins over.
  SeedFunds(185, 40);
  ScriptResult shop = Play(ActOn("Avatar", "skin_01_racer") + "press Yes\nwait 1\n");
  ASSERT_EQ(shop.status, 0) << shop.err;
  EXPECT_EQ(shop.summary["screens"].get<Names>(), (Names{"Title", "MainMenu", "Shop"}));
  EXPECT_EQ(shop.summary["dialogs"].get<Names>(), Names{"Not enough coins"});
  nlohmann::json inventory = Inventory();
  EXPECT_EQ(inventory["x"]["coins"], 5);
  EXPECT_EQ(inventory["x"]["gems"], 8);
  EXPECT_EQ(inventory["s"]["Avatar"], Names{"skin_01_racer"});

  // Back to the classic costume, which she owns: used, not bought; then the racer again.
  ScriptResult swap = Play(ActOn("Avatar", "skin_default") + "wait 1\n");
  ASSERT_EQ(swap.status, 0) << swap.err;
  EXPECT_EQ(swap.summary["dialogs"].get<Names>(), Names{});
  EXPECT_EQ(Inventory()["s"]["Avatar"], Names{"skin_default"});
  EXPECT_EQ(Inventory()["x"], inventory["x"]);
  ASSERT_EQ(Play(ActOn("Avatar", "skin_01_racer") + "wait 1\n").status, 0);

  ScriptResult ride = Play(std::string(START) + RIDE);
  ASSERT_EQ(ride.status, 0) << ride.err;
  EXPECT_EQ(ride.summary["store"]["equipped"]["Avatar"], "skin_01_racer");
  EXPECT_EQ(ride.summary["store"]["purchased"], (Names{"skin_default", "skin_01_racer"}));
}

TEST_F(ShopFlowTest, TheMagnetsFirstUpgradeMakesTheNextRunsMagnetLastItsLevelOneTime) {
  FirstStart();
  SeedFunds(300, 0);
  ScriptResult shop = Play(ActOn("Upgrades", "upgrade_magnet") + "press Yes\nwait 1\n");
  ASSERT_EQ(shop.status, 0) << shop.err;
  EXPECT_EQ(shop.summary["dialogs"].get<Names>(), Names{"Confirm purchase"});
  EXPECT_EQ(Inventory()["x"]["coins"], 100);

  ScriptResult ride = Play(std::string(START) + RIDE);
  ASSERT_EQ(ride.status, 0) << ride.err;
  EXPECT_EQ(ride.summary["store"]["upgrades"]["Magnet"], 1);
  EXPECT_EQ(ride.summary["powerupDurations"]["Magnet"], content.powerups.Of(PowerupType::Magnet).levelsDuration[1]);
}

TEST_F(ShopFlowTest, GemsCoverAnItemsShortfallAtTheRateAndTooFewGemsBuyNothing) {
  FirstStart();
  // A shield costs 400: 123 coins lack 277, which 28 gems cover with 3 coins over.
  SeedFunds(123, 30);
  std::string buyShield = ActOn("Items", "shield_1");
  ScriptResult r = Play(buyShield + "press Yes\nwait 1\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.summary["dialogs"].get<Names>(), Names{"Not enough coins"});
  nlohmann::json inventory = Inventory();
  EXPECT_EQ(inventory["x"]["coins"], 3);
  EXPECT_EQ(inventory["x"]["gems"], 2);
  EXPECT_EQ(inventory["c"]["shield_1"], "1");

  // Now 3 coins and 2 gems: not enough for another; nothing changes.
  ScriptResult poor = Play(buyShield + "press Ok\nwait 1\n");
  ASSERT_EQ(poor.status, 0) << poor.err;
  EXPECT_EQ(poor.summary["dialogs"].get<Names>(), Names{"Not enough funds"});
  EXPECT_EQ(Inventory()["x"], inventory["x"]);
}

TEST_F(ShopFlowTest, AGemPricedPackIsPaidInGemsAndAllOfItReachesTheNextRun) {
  FirstStart();
  SeedFunds(0, 20);
  ScriptResult shop = Play(ActOn("Items", "shield_5") + "press Yes\nwait 1\n");
  ASSERT_EQ(shop.status, 0) << shop.err;
  EXPECT_EQ(shop.summary["dialogs"].get<Names>(), Names{"Confirm purchase"});
  EXPECT_EQ(Inventory()["x"]["gems"], 5);
  ScriptResult ride = Play(std::string(START) + RIDE);
  ASSERT_EQ(ride.status, 0) << ride.err;
  EXPECT_EQ(ride.summary["store"]["consumables"]["shield"], 5);
}

TEST_F(ShopFlowTest, TheBackKeyClosesTheQuestionFirstBuyingNothingThenLeavesTheShop) {
  FirstStart();
  SeedFunds(185, 40);
  nlohmann::json before = Inventory();
  ScriptResult r = Play(ActOn("Avatar", "skin_01_racer") + "back\nwait 1\nback\nwait 1\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.summary["screens"].get<Names>(), (Names{"Title", "MainMenu", "Shop", "MainMenu"}));
  EXPECT_EQ(r.summary["dialogs"].get<Names>(), Names{"Not enough coins"});
  EXPECT_EQ(Inventory(), before);
}

TEST_F(ShopFlowTest, ACoinPackPaidThroughThePurchaseDialogCreditsItsCoinsOnce) {
  FirstStart();
  SeedFunds(50, 0);
  // Declined first, then paid.
  ScriptResult r = Play(ActOn("Coins", "coins_pack_1000") +
                        "press No\nwait 1\npress ShopActionButton\npress Yes\nwait 1\n" + "press Ok\nwait 1\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.summary["dialogs"].get<Names>(), (Names{"Buy Pouch of coins?", "Buy Pouch of coins?", "Coins added"}));
  EXPECT_EQ(Inventory()["x"]["coins"], 1050);
  // Another session credits nothing more.
  ScriptResult again = Play(std::string(START) + "press ShopButton\nwait 1\n");
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.summary["dialogs"].get<Names>(), Names{});
  EXPECT_EQ(Inventory()["x"]["coins"], 1050);
}

}  // namespace
