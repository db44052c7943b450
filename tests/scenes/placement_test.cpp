// The run scene's lights, slow motion, landing dust, track tricks, continue offer and results, in the real
// "Game" scene.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "common/shape_renderer.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/flow/behaviour_graph.h"
#include "platform/pool/object_pool.h"
#include "platform/storage/world_variable.h"
#include "platform/storage/world_variable_store.h"
#include "platform/ui/ui_element.h"
#include "platform/view/light.h"
#include "run/combo_tracker.h"
#include "run/continue_manager.h"
#include "run/continue_screen.h"
#include "run/environment_trick.h"
#include "run/health.h"
#include "run/result_display_handler.h"
#include "run/run_graph_tasks.h"
#include "run/trigger_handler.h"
#include "scenes/game_content.h"
#include "scenes/game_scene.h"
#include "tests/scenes/ordered_canvas_check.h"
#include "track/blue_light_flicker.h"
#include "track/red_light_flicker.h"

namespace {

class PlacementTest : public ::testing::Test {
 protected:
  // The scene is registered before it is loaded by name, and three frames pass so that a test
  // meets it already running.
  PlacementTest() : content(GameContent::Load(PELKA_CONTENT_DIR)) {
    game_scene::Register(engine, content);
    scene = &engine.scenes().LoadSceneNow(game_scene::NAME);
    Steps(3);
  }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0f / 60);
  }
  ObjectPool& Pool() { return *engine.objectPool(); }
  // Looked up afresh on each call: some tests load the scene again, and a kept reference would
  // then belong to the old one.
  GameObject& Rider() { return *scene->Find("Pelka"); }
  BehaviourGraphHost& Graph() { return *scene->Find("RunGraph")->GetComponent<BehaviourGraphHost>(); }

  // Declared before the engine, so it is built first and destroyed last, outliving the engine
  // whose scene was registered with it.
  GameContent content;
  Engine engine;
  Scene* scene = nullptr;
};

TEST_F(PlacementTest, VillageLanternsFlickerAsSheRushesPastAndPulse) {
  GameObject* village = Pool().Spawn("Village", {200, 0, 0});
  ASSERT_NE(village, nullptr);
  std::vector<RedLightFlicker*> lanterns;
  village->GetComponentsInChildren(lanterns);
  ASSERT_FALSE(lanterns.empty());
  Light* light = lanterns[0]->GetComponent<Light>();
  ASSERT_NE(light, nullptr);
  // The trigger sits on the lantern's parent, not on the lantern that carries the light.
  auto* passing = lanterns[0]->gameObject().parent()->GetComponent<TriggerHandler>();
  ASSERT_NE(passing, nullptr);
  EXPECT_EQ(passing->layerName, "Pelka");

  float before = light->intensity;
  // The event is invoked directly instead of moving the rider past. No frame is stepped before the
  // checks, so the change in intensity comes from the trigger and not from time.
  passing->onTrigger.Invoke();
  EXPECT_NE(light->intensity, before);
  EXPECT_GE(light->intensity, 0);
  EXPECT_LE(light->intensity, RedLightFlicker::MAX_INTENSITY);

  // The glass breathes (alpha) and the glow swells (scale) with time.
  auto* glass = lanterns[0]->GetComponent<ShapeRenderer>();
  // Both values are taken after the trigger, so a difference later is the work of the 20 frames
  // alone.
  float alpha = glass->color.a;
  float scale = lanterns[0]->transform().localScale().x;
  Steps(20);
  EXPECT_NE(glass->color.a, alpha);
  EXPECT_NE(lanterns[0]->transform().localScale().x, scale);
  // Lights are indexed for the frontend while their village is out.
  EXPECT_FALSE(scene->Enabled<Light>().empty());
}

TEST_F(PlacementTest, TheVillageSignWarmsUpForFiveSecondsOnlyOnceItIsPutOut) {
  GameObject* village = Pool().Spawn("Village", {200, 0, 0});
  ASSERT_NE(village, nullptr);
  BlueLightFlicker* flicker = village->GetComponentInChildren<BlueLightFlicker>();
  ASSERT_NE(flicker, nullptr);
  EXPECT_TRUE(flicker->enabled());  // readying the pool left it waiting
  Light* sign = flicker->GetComponent<Light>();
  std::vector<float> seen;
  // Half a second of samples, one a frame. More than two distinct values tell a flicker from a
  // light that merely switches between on and off.
  for (int i = 0; i < 30; ++i) {
    Steps(1);
    seen.push_back(sign->intensity);
  }
  // std::unique drops only neighbouring equals, so the samples have to be sorted before the
  // distinct ones can be counted.
  std::sort(seen.begin(), seen.end());
  EXPECT_GT(std::unique(seen.begin(), seen.end()) - seen.begin(), 2);
  // With the half second already sampled this makes 6.5 seconds, well past the five of the
  // warm-up. By then the village no longer yields a flicker, and the light, fetched earlier, must
  // hold still.
  Steps(6 * 60);
  EXPECT_EQ(village->GetComponentInChildren<BlueLightFlicker>(), nullptr);
  float last = sign->intensity;
  Steps(30);
  EXPECT_EQ(sign->intensity, last);
}

TEST_F(PlacementTest, ACrashPlaysInSlowMotionWithThePhysicsStepInProportionThenFullSpeed) {
  Steps(30);
  Time& time = engine.time();
  ASSERT_FLOAT_EQ(time.timeScale(), 1);
  // Death is announced by hand, so the test needs no real collision.
  Rider().GetComponent<Health>()->onDeath.Invoke();
  Steps(2);
  const auto& slow = content.crashSlowMotion;
  EXPECT_FLOAT_EQ(time.timeScale(), slow.timeScale);
  // The physics step shrinks by the same factor as time, so a frame still holds as many physics
  // steps as at full speed. Left at its base length, it would make physics advance in rarer,
  // visible jumps.
  EXPECT_FLOAT_EQ(time.fixedDeltaTime, slow.timeScale * TimeScalerAction::BASE_FIXED_STEP);
  // The slow motion lasts its seconds of game time: longer in frames.
  Steps(static_cast<int>(slow.seconds * 60) + 2);
  EXPECT_FLOAT_EQ(time.timeScale(), slow.timeScale);
  // If the slow motion were 1 second at scale 0.25, it would need 240 frames. The check above
  // would come at frame 64, still slow, and these 245 more would carry it past the end. The few
  // extra frames absorb the cast's truncation.
  Steps(static_cast<int>(slow.seconds / slow.timeScale * 60) + 5);
  EXPECT_FLOAT_EQ(time.timeScale(), 1);
  EXPECT_FLOAT_EQ(time.fixedDeltaTime, TimeScalerAction::BASE_FIXED_STEP);
}

TEST_F(PlacementTest, TheContinueIsOfferedOnlyWhenTheGemsPayForIt) {
  struct Case {
    int gemsAboveCost;
    bool offered;
  };
  // One gem short, exactly the cost, and more than the cost: the middle case pins the comparison
  // as "at least".
  for (Case c : {Case{-1, false}, Case{0, true}, Case{4, true}}) {
    // Each case gets a new run, but the engine is shared, so the gems are set again after the
    // load.
    scene = &engine.scenes().LoadSceneNow(game_scene::NAME);
    Steps(30);
    int cost = BraceUI::ContinueManager::Instance()->GemCost();
    engine.worldVariables().Find("gems")->SetDirect(cost + c.gemsAboveCost);
    Rider().GetComponent<Health>()->onDeath.Invoke();
    const auto& slow = content.crashSlowMotion;
    // Waits out the slow motion, its game seconds stretched into frames, with ten frames over for
    // a screen to come up.
    Steps(static_cast<int>(slow.seconds / slow.timeScale * 60) + 10);
    auto shown = [this](const char* name) {
      UiElement* e = engine.uiElements().Find(name);
      // An element may be missing, destroyed or hidden, and each of these counts as not shown. The
      // null test has to come first.
      return e && !e->gameObject().isDestroyed() && e->gameObject().activeInHierarchy();
    };
    EXPECT_EQ(shown(ContinueScreen::ELEMENT), c.offered) << c.gemsAboveCost;
    // The results take the place of the offer, so one of the two is shown in each case and never
    // both.
    EXPECT_EQ(shown(ResultDisplayHandler::ELEMENT), !c.offered) << c.gemsAboveCost;
  }
}

TEST_F(PlacementTest, TheResultsTotalCountsUpFromNothingWhateverItHeldBefore) {
  Steps(30);
  int cost = BraceUI::ContinueManager::Instance()->GemCost();
  // One gem short means no continue is offered, so the death leads on to the results.
  engine.worldVariables().Find("gems")->SetDirect(cost - 1);
  WorldVariable* total = engine.worldVariables().Find("TotalScore");
  // A leftover far above what so short a run should score: a count-up that began from it would
  // fail the check made part of the way through.
  total->SetDirect(99999);
  Rider().GetComponent<Health>()->onDeath.Invoke();
  auto* results = scene->FindObjectOfType<ResultDisplayHandler>(true);
  ASSERT_NE(results, nullptr);
  // Polls for at most ten seconds, 600 frames, and stops at the first frame of the sequence, so
  // the two seconds that follow are measured from its start. The assertion below tells a timeout
  // from a start.
  for (int i = 0; i < 60 * 10 && !results->isSequenceRunning(); ++i) Steps(1);
  ASSERT_TRUE(results->isSequenceRunning());
  // Mid-way through the count-up the total holds only this run's first lines.
  Steps(60 * 2);
  EXPECT_LT(total->Value(), 99999);
  Steps(60 * 20);
  EXPECT_EQ(total->Value(), results->totalScore);
}

TEST_F(PlacementTest, LeavingTheRunInTheMiddleOfTheSlowMotionLeavesTheGameAtFullSpeed) {
  Steps(30);
  Rider().GetComponent<Health>()->onDeath.Invoke();
  Steps(2);
  // Without this the test could pass with no slow motion to leave behind.
  ASSERT_LT(engine.time().timeScale(), 1);
  scene = &engine.scenes().LoadSceneNow(game_scene::NAME);
  Steps(2);
  // Time belongs to the engine and not to the scene, so a scale or a physics step left slowed
  // would carry over into the next run.
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1);
  EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime, TimeScalerAction::BASE_FIXED_STEP);
}

TEST_F(PlacementTest, EveryLandingPutsDustOutAtHerFeet) {
  GameObject* feet = scene->Find("LandingDust");
  ASSERT_NE(feet, nullptr);
  // Dust is counted as children of the feet object, relative to what is there already, so one
  // landing must add exactly one.
  size_t before = feet->transform().children().size();
  // The run graph is driven by its own events, Jumped and then Landed, with frames between them so
  // that each is handled in turn.
  Graph().SendEvent("Jumped");
  Steps(2);
  Graph().SendEvent("Landed");
  Steps(2);
  EXPECT_EQ(feet->transform().children().size(), before + 1);
}

TEST_F(PlacementTest, TheJumpRampsFlightGrantsItsTrickIntoTheCombo) {
  GameObject* ramp = Pool().Spawn("JumpRamp", {200, 0, 0});
  ASSERT_NE(ramp, nullptr);
  EnvironmentTrick* trick = ramp->GetComponentInChildren<EnvironmentTrick>();
  ASSERT_NE(trick, nullptr);
  ASSERT_NE(trick->trickData, nullptr);
  EXPECT_EQ(trick->trickData->trickName, "Ramp Leap");
  auto* handler = trick->GetComponent<TriggerHandler>();
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(handler->layerName, "Environment");

  ComboTracker* combo = Rider().GetComponent<ComboTracker>();
  // Switched on by hand before the trigger, so the grant meets an active tracker.
  combo->isActive = true;
  size_t before = combo->combosTracked.size();
  handler->onTrigger.Invoke();
  ASSERT_EQ(combo->combosTracked.size(), before + 1);
  // The combo must hold the very trick data the ramp carries, not merely one more entry.
  EXPECT_EQ(combo->combosTracked.back(), trick->trickData);
}

TEST_F(PlacementTest, PickupsTurnAboutTheUprightAxis) {
  for (const char* name : {"Magnet", "Float", "Speed", "MysteryBox"}) {
    GameObject* pickup = Pool().Spawn(name, {200, 2, 0});
    ASSERT_NE(pickup, nullptr) << name;
    // The rotated x axis shows the turn: about y by an angle a its x is cos a and its y stays 0. A
    // turn of 60 degrees, for example, takes x from 1 to 0.5.
    Vec3 facing = pickup->transform().rotation() * Vec3{1, 0, 0};
    Steps(30);
    Vec3 turned = pickup->transform().rotation() * Vec3{1, 0, 0};
    EXPECT_LT(turned.x, facing.x - 0.01f) << name;  // seen edge-on more and more
    EXPECT_NEAR(turned.y, 0, 1e-4f) << name;        // about y only: still upright
  }
}

// The pause canvas has the higher order, 200 over 100. The helper also clears and restores each
// order, and leaves both canvases as it found them.
TEST_F(PlacementTest, ThePauseScreenIsDrawnOverTheRunsInterfaceByTheirOrderSetters) {
  ExpectOrderedCanvas(*scene, "Canvas", 100);
  ExpectOrderedCanvas(*scene, "PauseCanvas", 200);
}

}  // namespace
