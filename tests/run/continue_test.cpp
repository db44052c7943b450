// The continue's price, its payment, the conditions that gate the offer, and the one manager.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/storage/store_package.h"
#include "platform/storage/world_variable.h"
#include "platform/storage/world_variable_store.h"
#include "platform/ui/ui_text.h"
#include "run/continue_manager.h"
#include "run/continue_screen.h"
#include "run/run_graph_tasks.h"
#include "run_fixture.h"

namespace {

using BraceUI::ContinueConfig;
using BraceUI::ContinueManager;

// Gives each test the manager, a gem counter and a graph host for the conditions. The gem balance
// lives in two places, this world variable and the store's funds, so tests that pay set both and
// check both.
class ContinueTest : public RunFixture {
 protected:
  ContinueTest() {
    gems = engine.worldVariables().Add({.name = "Gems"});
    manager = ContinueManager::Instance();
    host = Make("graph").AddComponent<BehaviourGraphHost>();
  }

  ContinueManager* manager = nullptr;
  WorldVariable* gems = nullptr;
  BehaviourGraphHost* host = nullptr;
};

TEST_F(ContinueTest, PricesRiseWithinARunOnlyWhenIncrementalAndStartAgainAfterReset) {
  struct Case {
    ContinueConfig config;
    std::vector<int> prices;
  };
  // The price is the first cost plus the increment for each continue already made: 3, 3 + 2 = 5, 3
  // + 4 = 7. Without isIncremental the increment is ignored and 5 stays 5.
  const std::vector<Case> cases = {
      {{.initialGemCost = 3, .isIncremental = true, .gemIncrement = 2}, {3, 5, 7}},
      {{.initialGemCost = 5, .isIncremental = false, .gemIncrement = 5}, {5, 5, 5}},
  };
  ASSERT_NE(manager, nullptr);
  for (const Case& c : cases) {
    manager->config = c.config;
    manager->Reset();
    std::vector<int> seen;
    for (size_t i = 0; i < c.prices.size(); ++i) {
      seen.push_back(manager->GemCost());
      // The config works out a price from a count alone; the manager must give the same one from
      // its own count, which equals i at this point.
      EXPECT_EQ(c.config.GetGemCost(static_cast<int>(i)), manager->GemCost());
      manager->Continue();
    }
    EXPECT_EQ(seen, c.prices);
    manager->Reset();
    EXPECT_EQ(manager->GemCost(), c.prices.front());
  }
}

TEST_F(ContinueTest, PayingExactlyThePriceLeavesNoGemsAnywhere) {
  manager->config = {.initialGemCost = 3, .isIncremental = true, .gemIncrement = 2};
  manager->Reset();
  // Exactly the price, so the checks also show that "enough" includes equality.
  gems->SetDirect(3);
  engine.store().SetFunds("Gems", 3);

  CheckIfSufficientGems sufficient;
  CheckEnoughGems enough, notEnough;
  notEnough.passIfEnough = false;
  // The conditions are attached to a host before they are evaluated. The one with passIfEnough off
  // must give the opposite answer to the other.
  for (ConditionTask* c : std::initializer_list<ConditionTask*>{&sufficient, &enough, &notEnough}) c->AttachTo(*host);
  EXPECT_TRUE(sufficient.Evaluate());
  EXPECT_TRUE(enough.Evaluate());
  EXPECT_FALSE(notEnough.Evaluate());

  scene->BeginBuild();
  GameObject& offer = Make("continueOffer");
  auto* price = Make("price", &offer).AddComponent<UiText>();
  auto* screen = offer.AddComponent<ContinueScreen>();
  screen->gemCost = price;
  scene->EndBuild();
  // One frame lets the screen write the price into its label.
  Steps(1);
  EXPECT_EQ(price->text(), "3");

  screen->OnContinue();
  EXPECT_EQ(gems->Value(), 0);
  EXPECT_EQ(engine.store().GetFunds("gems"), 0);
  // The count of 1 lifts the next price to 3 + 2 = 5, against a balance of 0.
  EXPECT_EQ(manager->continueCount, 1);
  // The next continue costs 5: the offer is gated off.
  EXPECT_FALSE(sufficient.Evaluate());
  EXPECT_FALSE(enough.Evaluate());
  EXPECT_TRUE(notEnough.Evaluate());
}

TEST_F(ContinueTest, EnoughGemsLabelFollowsItsSetting) {
  CheckEnoughGems check;
  EXPECT_EQ(check.Description(), "Enough Gems to Continue");
  // The same object is asked again, so the text has to be worked out from the setting at each
  // call.
  check.passIfEnough = false;
  EXPECT_EQ(check.Description(), "Not Enough Gems to Continue");
}

TEST_F(ContinueTest, OneOfferSellsOneContinueAndNeverMoreThanTheGemsPay) {
  manager->config = {.initialGemCost = 5, .isIncremental = true, .gemIncrement = 5};
  manager->Reset();
  struct Case {
    const char* name;
    int gems;
    bool closedFirst;
    int presses;
    int gemsAfter;
    int continues;
  };
  // With 60 gems a second continue at 10 could be paid for, yet the second press sells nothing: 60
  // - 5 = 55. An offer is used up by its first sale or by being closed.
  const Case cases[] = {
      {"two presses", 60, false, 2, 55, 1},
      {"exactly the price, pressed twice", 5, false, 2, 0, 1},
      {"pressed after the offer closed", 60, true, 1, 60, 0},
      {"fewer gems than the price", 4, false, 1, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Takes the price back to 5; otherwise a sale in one case would make the next one dearer.
    manager->Reset();
    gems->SetDirect(c.gems);
    engine.store().SetFunds("gems", c.gems);
    scene->BeginBuild();
    auto* screen = Make("offer").AddComponent<ContinueScreen>();
    scene->EndBuild();
    if (c.closedFirst) screen->Close();
    int bought = 0;
    // OnContinue tells whether this press sold a continue, so bought counts sales and not presses.
    for (int i = 0; i < c.presses; ++i) bought += screen->OnContinue() ? 1 : 0;
    EXPECT_EQ(bought, c.continues);
    EXPECT_EQ(manager->continueCount, c.continues);
    EXPECT_EQ(gems->Value(), c.gemsAfter);
    EXPECT_EQ(engine.store().GetFunds("gems"), c.gemsAfter);
    // A sale must close the screen; with nothing bought, it may be open or closed.
    EXPECT_FALSE(screen->isOpen() && c.continues > 0);
    // Destroying takes effect with the next frame, so one is run before the next case builds its
    // own screen.
    screen->gameObject().Destroy();
    Steps(1);
  }
}

// Unlike ContinueTest, this fixture doesn't ask for the manager in its constructor, so the tests
// decide when it is first made.
class ContinueManagerInstanceTest : public RunFixture {};

TEST_F(ContinueManagerInstanceTest, MadeOnceOnFirstUseInTheSceneThatSurvivesLoads) {
  ContinueManager* first = ContinueManager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().name(), "(singleton) ContinueManager");
  EXPECT_EQ(&first->gameObject().scene(), &engine.scenes().persistentScene());
  EXPECT_EQ(ContinueManager::Instance(), first);
  first->Continue();
  // The load replaces the active scene. The same pointer with a count still at 1 shows that the
  // manager and its state came through.
  engine.scenes().LoadSceneNow("T");
  EXPECT_EQ(ContinueManager::Instance(), first);
  EXPECT_EQ(first->continueCount, 1);
}

TEST_F(ContinueManagerInstanceTest, UsesTheOnePlacedInTheSceneAndTheNewOneAfterAReload) {
  // With a manager already in the scene, Instance() must return that one instead of making its
  // own, which the name tells apart.
  engine.scenes().Register("Game", [](Scene& s) { s.CreateObject("continues").AddComponent<ContinueManager>(); });
  engine.scenes().LoadSceneNow("Game");
  ContinueManager* placed = ContinueManager::Instance();
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->gameObject().name(), "continues");

  engine.scenes().LoadSceneNow("Game");
  ContinueManager* reloaded = ContinueManager::Instance();
  ASSERT_NE(reloaded, nullptr);
  // The name and count are checked, not the address: a new object may land where the old one was,
  // so unequal pointers can't be demanded.
  EXPECT_EQ(reloaded->gameObject().name(), "continues");
  EXPECT_EQ(reloaded->continueCount, 0);
}

TEST(ContinueManagerLifetimeTest, NoneAfterTheSurvivingInstanceIsDestroyedUntilTheNextEngine) {
  {
    // The inner block ends this engine before the next one is built. Within it no replacement is
    // made once the surviving manager is gone; the new engine lifts that.
    Engine engine;
    ContinueManager* made = ContinueManager::Instance();
    ASSERT_NE(made, nullptr);
    made->gameObject().Destroy();
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(ContinueManager::Instance(), nullptr);
  }
  Engine next;
  EXPECT_NE(ContinueManager::Instance(), nullptr);
}

}  // namespace
