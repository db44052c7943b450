/*
 * Plays short headless runs on one save directory and opens the game on that save between them, to
 * check that earnings, purchases, upgrades, box rewards and exported files carry over. Run returns
 * a run's JSON summary, while BetweenRuns hands its caller a live Engine on the same data
 * directory. The save is the only state the two share, so the order of these calls within a test
 * builds up the history being checked. The export test starts the game as GameRun with command
 * line arguments instead and compares the files it writes.
 */
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "autopilot/headless_run.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/storage/world_variable.h"
#include "platform/storage/world_variable_store.h"
#include "platform/store/local_purchase_service.h"
#include "platform/store/store_package.h"
#include "platform/ui/ui_text.h"
#include "powerups/magnet_trigger.h"
#include "scenes/game_content.h"
#include "scenes/game_scene.h"
#include "scenes/reward_banner.h"
#include "shop/funds_actions.h"
#include "tests/e2e/game_run.h"
#include "tests/e2e/headless_fixture.h"
#include "tests/platform/scoped_temp_dir.h"
#include "track/mystery_box_killable_listener.h"

namespace {

namespace fs = std::filesystem;

class StoreRunTest : public QuietHeadlessTest {
 protected:
  ScopedTempDir dir;
  GameContent content = GameContent::Load(fs::path(PELKA_SOURCE_DIR) / "content");

  // Successive calls in one test continue the same save, because the data directory is fixed here
  // while seed and length vary. The onFrame callback receives the run's Engine, for checks on live
  // objects that the summary doesn't hold.
  nlohmann::json Run(uint64_t seed, double seconds, std::function<void(Engine&)> onFrame = {}) {
    HeadlessOptions o = Options(seed, seconds);
    o.dataDir = (dir / "data").string();
    o.onFrame = std::move(onFrame);
    return HeadlessRun::Run(o);
  }
  // Between runs: the game opened on the same save, as the menus would have it.
  void BetweenRuns(const std::function<void(Engine&)>& act) {
    EngineOptions eo;
    eo.dataDir = (dir / "data").string();
    // The engine is local, so it is destroyed when the call returns and the next Run or
    // BetweenRuns starts from what was saved.
    Engine engine(eo);
    game_scene::Register(engine, content);
    engine.scenes().LoadSceneNow(game_scene::NAME);
    // Steps the scene once before act sees it, and once more afterwards before the engine closes.
    engine.Step(1.0f / 60);
    act(engine);
    engine.Step(1.0f / 60);
  }
};

TEST_F(StoreRunTest, RunsEarnCoinsAndTheMagnetUpgradeLengthensTheNextRunsMagnet) {
  nlohmann::json first = Run(3, 60);
  ASSERT_GT(first["coinsCollected"].get<int>(), 0);
  EXPECT_EQ(first["store"]["coins"], first["coins"]);
  EXPECT_EQ(first["store"]["upgrades"]["Magnet"], 0);
  EXPECT_EQ(first["powerupDurations"]["Magnet"], content.powerups.Of(PowerupType::Magnet).levelsDuration[0]);
  EXPECT_EQ(first["store"]["equipped"]["Avatar"], "skin_default");

  int coins = first["store"]["coins"], gems = first["store"]["gems"];
  // These must agree with the store's price of upgrade_magnet_1 and with the coins one gem is
  // worth, since the expectations below are computed from them.
  int price = 200, rate = 10;
  BetweenRuns([&](Engine& engine) {
    // The shop's purchase: gems cover what the coins lack.
    BraceUI::ProcessPurchase::Run(engine.store(), "upgrade_magnet_1", rate);
  });
  // Worked from the balance before the purchase. With 145 coins the shortfall is 55, which takes 6
  // gems at 10 coins each and leaves 145 + 60 - 200 = 5 coins.
  int needed = BraceUI::GemsNeeded(price, coins, rate);
  float magnetSeconds = 0;
  nlohmann::json second = Run(4, 5, [&](Engine& engine) {
    // Keeps the duration from the last frame in which a MagnetTrigger was found; it would stay 0
    // if no loaded scene held one.
    for (const auto& scene : engine.scenes().loadedScenes())
      if (auto* magnet = scene->FindObjectOfType<MagnetTrigger>(true)) magnetSeconds = magnet->magnetDuration;
  });
  EXPECT_EQ(second["store"]["upgrades"]["Magnet"], 1);
  EXPECT_EQ(second["powerupDurations"]["Magnet"], content.powerups.Of(PowerupType::Magnet).levelsDuration[1]);
  EXPECT_FLOAT_EQ(magnetSeconds, static_cast<float>(content.powerups.Of(PowerupType::Magnet).levelsDuration[1]));
  EXPECT_EQ(second["store"]["gems"], gems - needed);
  // Only a lower bound, because the second run can add coins of its own after the purchase.
  EXPECT_GE(second["store"]["coins"].get<int>(), coins + needed * rate - price);
  EXPECT_EQ(second["store"]["purchased"], (nlohmann::json{"skin_default", "upgrade_magnet_1"}));

  // The second upgrade costs more than the coins left: gems cover the shortfall at the rate, and
  // only the change of the last gem converted is left over.
  BetweenRuns([&](Engine& engine) {
    StorePackage& store = engine.store();
    int c = store.GetFunds("coins"), g = store.GetFunds("gems"), upgradePrice = 500;
    // The case needs a balance below the price, or no gems would be converted. A failed ASSERT
    // here returns from the lambda only, so the third run would still be played.
    ASSERT_LT(c, upgradePrice);
    int n = BraceUI::GemsNeeded(upgradePrice, c, rate);
    ASSERT_LE(n, g);
    BraceUI::ProcessPurchase::Run(store, "upgrade_magnet_2", rate);
    EXPECT_TRUE(store.IsPurchased("upgrade_magnet_2"));
    EXPECT_EQ(store.GetFunds("gems"), g - n);
    EXPECT_EQ(store.GetFunds("coins"), c + n * rate - upgradePrice);
    // Whole gems are converted, so the change is less than one gem's worth. From 27 coins, 48 gems
    // give 480 and 27 + 480 - 500 leaves 7.
    EXPECT_LT(store.GetFunds("coins"), rate);
    // The world variable must follow the store's balance at once, without another step.
    EXPECT_EQ(engine.worldVariables().Find("Gems")->Value(), g - n);
  });
  nlohmann::json third = Run(6, 3);
  EXPECT_EQ(third["powerupDurations"]["Magnet"], content.powerups.Of(PowerupType::Magnet).levelsDuration[2]);
}

TEST_F(StoreRunTest, ACoinPackBoughtForRealMoneyCreditsOnceAndTheRunSeesIt) {
  int confirmations = 0;
  BetweenRuns([&](Engine& engine) {
    // Takes the place of the payment prompt and answers before returning, so the coins are already
    // credited when Buy comes back and can be read on the next line.
    engine.purchases().confirm = [&](const StoreProduct&, std::function<void(bool)> answer) {
      ++confirmations;
      answer(true);
    };
    engine.store().Buy("coins_pack_1000");
    EXPECT_EQ(engine.worldVariables().Find("Coins")->Value(), 1000);
  });
  EXPECT_EQ(confirmations, 1);
  nlohmann::json run = Run(5, 3);
  EXPECT_GE(run["store"]["coins"].get<int>(), 1000);
  EXPECT_EQ(run["store"]["coins"], run["coins"]);
  // Opening the save again after a run must neither lose the receipt nor add a second one.
  BetweenRuns([](Engine& engine) { EXPECT_EQ(engine.purchases().Receipts().size(), 1u); });
}

TEST_F(StoreRunTest, ACollectedMysteryBoxGrantsItsReward) {
  BetweenRuns([&](Engine& engine) {
    int coins = engine.worldVariables().Find("Coins")->Value();
    int gems = engine.worldVariables().Find("Gems")->Value();
    Scene* game = nullptr;
    for (const auto& scene : engine.scenes().loadedScenes())
      if (scene->name() == game_scene::NAME) game = scene.get();
    ASSERT_NE(game, nullptr);
    auto* box = game->CreateObject("Box").AddComponent<MysteryBoxKillableListener>();
    for (int i = 0; i < 3; ++i) {
      box->OnTakingDamage(1, nullptr);
      engine.Step(1.0f / 60);
      // Must read 0 after the step, so that no box is carried over into the next pass.
      EXPECT_EQ(engine.worldVariables().Find(MysteryBoxKillableListener::MYSTERY_BOX)->Value(), 0);
    }
    int gainedCoins = engine.worldVariables().Find("Coins")->Value() - coins;
    int gainedGems = engine.worldVariables().Find("Gems")->Value() - gems;
    // Three boxes, each one reward of the table: 100 or 500 coins, or 5 gems.
    ASSERT_EQ(gainedGems % 5, 0);
    // The gems tell how many boxes paid in gems, and the rest must have paid coins. With 5 gems
    // and 600 coins gained, coinBoxes is 2 and big = 1 matches as 500 + 100.
    int coinBoxes = 3 - gainedGems / 5;
    bool matches = false;
    for (int big = 0; big <= coinBoxes; ++big) matches = matches || gainedCoins == 500 * big + 100 * (coinBoxes - big);
    EXPECT_TRUE(matches) << gainedCoins << " coins, " << gainedGems << " gems";
    EXPECT_GT(gainedCoins + gainedGems, 0);
    EXPECT_EQ(engine.store().GetFunds("coins"), engine.worldVariables().Find("Coins")->Value());
    // The last reward is on the banner.
    auto* banner = game->FindObjectOfType<RewardBanner>(true);
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->shown());
    EXPECT_NE(banner->message->text().find("You found"), std::string::npos) << banner->message->text();
    // It goes by itself after its time, hide animation and all.
    for (int i = 0; i < 4 * 60; ++i) engine.Step(1.0f / 60);
    EXPECT_FALSE(banner->shown());
    EXPECT_FALSE(banner->gameObject().activeSelf());
  });
}

TEST_F(StoreRunTest, ExportAndImportRoundTripAndABadImportChangesNothing) {
  BetweenRuns([](Engine& engine) {
    engine.store().SetFunds("coins", 3000);
    engine.store().Buy("skin_01_racer");
    engine.store().Select("skin_01_racer", true);
    engine.store().Buy("upgrade_speed_1");
  });
  // Adds the data directory to the arguments, so one command can be aimed at the original save or
  // at a second one.
  auto pelka = [&](std::vector<std::string> args, const fs::path& data) {
    args.insert(args.end(), {"--data-dir", data.string()});
    return GameRun::Start(dir.Path(), args);
  };
  fs::path saved = dir / "save.json";
  ASSERT_EQ(pelka({"--export-save", saved.string()}, dir / "data").status, 0);
  fs::path other = dir / "other";
  ASSERT_EQ(pelka({"--import-save", saved.string()}, other).status, 0);
  fs::path again = dir / "again.json";
  ASSERT_EQ(pelka({"--export-save", again.string()}, other).status, 0);
  // Export, import into a new directory and export again must give identical bytes, so the file
  // can't contain anything that varies with the directory or the moment of export.
  EXPECT_EQ(ScopedTempDir::ReadBytes(again), ScopedTempDir::ReadBytes(saved));
  // The outer JSON holds its contents as a string, which has to be parsed a second time.
  nlohmann::json restored =
      nlohmann::json::parse(nlohmann::json::parse(ScopedTempDir::ReadBytes(again))["i"].get<std::string>());
  EXPECT_EQ(restored["s"]["Avatar"], nlohmann::json{"skin_01_racer"});
  // Both purchases together take 700, leaving 2300.
  EXPECT_EQ(restored["x"]["coins"], 3000 - 500 - 200);

  std::string text = ScopedTempDir::ReadBytes(saved);
  nlohmann::json hostile = nlohmann::json::parse(text);
  hostile["i"] = R"({"p": ["skin_01_racer", "'; DROP TABLE store_funds; --"], "x": {"coins": 999999}})";
  // The first text is cut 20 bytes short and no longer parses as a whole; the second is valid
  // outer JSON whose contents were replaced while its other fields stayed as exported.
  for (const std::string& bad : {text.substr(0, text.size() - 20), hostile.dump()}) {
    ScopedTempDir::WriteBytes(dir / "bad.json", bad);
    GameRun r = pelka({"--import-save", (dir / "bad.json").string()}, other);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("bad.json"), std::string::npos) << r.err;
    // Exporting after the refused import shows that the earlier save is still there unchanged.
    ASSERT_EQ(pelka({"--export-save", again.string()}, other).status, 0);
    EXPECT_EQ(ScopedTempDir::ReadBytes(again), text);
  }
}

}  // namespace
