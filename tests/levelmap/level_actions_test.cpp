/*
 * Runs the level map's checks and tasks inside real state machines and behaviour graphs, stepping
 * the engine by hand. The fixture loads an empty scene, sets the three-world configuration and
 * adds the two counters that blockers ask for. A check is judged by the state its machine ends in,
 * a task by what it leaves in the level map or the scene manager. Actions get their fields before
 * the first step, because they run during it.
 */
#include <gtest/gtest.h>

#include "levelmap/level_blocker.h"
#include "levelmap/level_blocker_actions.h"
#include "levelmap/level_progress_actions.h"
#include "levelmap/level_scene_actions.h"
#include "levelmap/level_scene_loader.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/flow/behaviour_graph.h"
#include "platform/flow/graph_builder.h"
#include "platform/flow/state_machine.h"
#include "platform/storage/world_variable.h"
#include "platform/storage/world_variable_store.h"
#include "tests/levelmap/level_map_fixture.h"

namespace {

constexpr float FRAME = 1.0f / 60;

class LevelActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // "Stage" holds the objects of the tests; "Game" is the scene of the fixture's playable levels
    // and "Menu" that of its menu level.
    for (const char* name : {"Stage", "Game", "Menu"}) engine.scenes().Register(name, [](Scene&) {});
    scene = &engine.scenes().LoadSceneNow("Stage");
    engine.levelMap().SetConfiguration(ThreeWorlds());
    engine.worldVariables().Add({.name = "Coins"});
    engine.worldVariables().Add({.name = "Stars"});
  }

  // Runs the action, set up by `setup`, as the only state of a machine whose "Pass" and "Fail" events
  // lead to those states; the state it ends in.
  template <class A, class Setup>
  std::string Outcome(Setup setup) {
    A* action = nullptr;
    // The running number keeps the names apart when one test asks for several outcomes in the same
    // scene.
    auto* fsm = scene->CreateObject("Flow" + std::to_string(++flows)).AddComponent<StateMachineHost>();
    FsmState& check = fsm->AddState("Check");
    action = &check.AddAction<A>();
    // The action is set up before Run picks the start state, so it is complete when its state is
    // entered.
    setup(*action);
    check.AddTransition("Pass", "Pass").AddTransition("Fail", "Fail");
    fsm->AddState("Pass");
    fsm->AddState("Fail");
    return Run(*fsm);
  }
  // Three steps leave time for the check, its event and the change of state. A result of "Check"
  // means that neither event came.
  std::string Run(StateMachineHost& fsm) {
    fsm.SetStartState("Check");
    for (int i = 0; i < 3; ++i) engine.Step(FRAME);
    return std::string(fsm.activeStateName());
  }

  // The component points at the fixture's one config, so a second call would also change the price
  // and requirement of the first blocker.
  GameObject& Blocker(int price, int requirement) {
    config = *MapWithBlockedB().worlds[1].lockedLevelConfig;
    config.price = price;
    config.requirement = requirement;
    GameObject& o = scene->CreateObject("Blocker_1");
    o.AddComponent<BraceUI::LevelBlocker>()->config = &config;
    return o;
  }

  Engine engine;
  Scene* scene = nullptr;
  LevelLockedConfig config;
  int flows = 0;
};

TEST_F(LevelActionsTest, AnEmptyFreshMarkIsNoFreshLevel) {
  auto fresh = [](HasFreshCompletedLevel& a) {
    a.pass = "Pass";
    a.fail = "Fail";
  };
  EXPECT_EQ(Outcome<HasFreshCompletedLevel>(fresh), "Fail");
  // The key exists from here on, so a check for its mere presence would wrongly answer "Pass".
  engine.levelMap().SetProfileString("fresh_completed_level", "");
  EXPECT_EQ(Outcome<HasFreshCompletedLevel>(fresh), "Fail");
  engine.levelMap().SetProfileString("fresh_completed_level", "A1");
  EXPECT_EQ(Outcome<HasFreshCompletedLevel>(fresh), "Pass");
}

TEST_F(LevelActionsTest, ABlockerIsBoughtWithExactlyItsPriceAndEarnedWithExactlyItsRequirement) {
  GameObject& blocker = Blocker(100, 4);
  auto buy = [&blocker](CanPurchaseLevel& a) {
    a.blocker = &blocker;
    a.passEvent = "Pass";
    a.failEvent = "Fail";
  };
  auto earn = [&blocker](CanUnlockLevel& a) {
    a.blocker = &blocker;
    a.passEvent = "Pass";
    a.failEvent = "Fail";
  };
  // One short of both limits, 99 of 100 coins and 3 of 4 stars; further down the counters stand
  // exactly on them.
  engine.worldVariables().Find("Coins")->SetDirect(99);
  engine.worldVariables().Find("Stars")->SetDirect(3);
  EXPECT_EQ(Outcome<CanPurchaseLevel>(buy), "Fail");
  EXPECT_EQ(Outcome<CanUnlockLevel>(earn), "Fail");
  engine.worldVariables().Find("Coins")->SetDirect(100);
  engine.worldVariables().Find("Stars")->SetDirect(4);
  EXPECT_EQ(Outcome<CanPurchaseLevel>(buy), "Pass");
  EXPECT_EQ(Outcome<CanUnlockLevel>(earn), "Pass");
}

TEST_F(LevelActionsTest, TheResultsRecordCompletionAndStarsOfTheCurrentLevel) {
  engine.levelMap().SetCurrentLevel("A2");
  engine.worldVariables().Add({.name = "Stars_Earned"})->SetDirect(2);
  auto* graph = scene->CreateObject("Results").AddComponent<BehaviourGraphHost>();
  // Nothing sends "Never", so the graph stays in its last step and does not run to its end.
  graph->SetGraph(GraphBuilder::Sequence(GraphBuilder::Action<SetLevelComplete>(),
                                         GraphBuilder::Action<SetStarsFromWorldVariable>(),
                                         GraphBuilder::WaitEvent("Never")));
  engine.Step(FRAME);
  engine.Step(FRAME);
  EXPECT_EQ(engine.levelMap().GetCompleted("A2"), std::optional<bool>(true));
  EXPECT_EQ(engine.levelMap().GetProperty("A2", "star_2"), std::optional<bool>(true));
  // No value, not false: a star that was not earned is left unwritten.
  EXPECT_EQ(engine.levelMap().GetProperty("A2", "star_3"), std::nullopt);
}

TEST_F(LevelActionsTest, LoadSceneTaskReloadingTheCurrentLevelIgnoresTheSceneName) {
  engine.levelMap().SetCurrentLevel("A2");
  // The loader and the graph live in the persistent scene, so they do not depend on "Stage", which
  // a scene load replaces.
  GameObject& loaderObject = engine.scenes().persistentScene().CreateObject("Loader");
  loaderObject.AddComponent<LevelSceneLoader>();
  LoadSceneTask* task = nullptr;
  auto* graph = engine.scenes().persistentScene().CreateObject("Graph").AddComponent<BehaviourGraphHost>();
  // ActionInto sets `task` to the action it makes, which allows its fields to be filled in after
  // the graph is handed over but before the first step.
  graph->SetGraph(GraphBuilder::Sequence(GraphBuilder::ActionInto(task), GraphBuilder::WaitEvent("Never")));
  task->sceneLoader = &loaderObject;
  // A real level other than the current one, so the test would notice if the name were followed.
  task->sceneName = std::string("B1");
  task->reloadCurrent = true;
  engine.Step(FRAME);
  EXPECT_EQ(engine.levelMap().CurrentLevelName(), "A2");
  // Loading the same level again does not make it the last played one.
  EXPECT_EQ(engine.levelMap().LastPlayedLevelName(), "");
  // After one step the load is only queued, so the current scene is still the old one.
  EXPECT_TRUE(engine.scenes().hasPendingLoads());
}

}  // namespace
