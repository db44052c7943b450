/*
 * Follows a powerup from pickup to expiry across the controller, the rider's components and the
 * heads-up timers. A killed pickup reaches the controller, which finds the matching asset in its
 * map, starts the effect on the rider and announces it; the timer for that type then appears and
 * counts down. The map must be filled first, either by the setup task in a behaviour graph or by
 * calling MapPowerups. Further tests drive the booster directly and check how a level is turned
 * into a duration.
 */
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "common/pelka_constants.h"
#include "platform/core/log.h"
#include "platform/flow/behaviour_graph.h"
#include "platform/flow/graph_builder.h"
#include "platform/pool/killable.h"
#include "platform/spline/spline_follower.h"
#include "platform/ui/ui_bar.h"
#include "powerups/booster.h"
#include "powerups/floater.h"
#include "powerups/magnet_trigger.h"
#include "powerups/power_up_killable_listener.h"
#include "powerups/powerup_controller.h"
#include "powerups/powerup_timer.h"
#include "powerups/powerup_timer_handler.h"
#include "powerups/powerup_upgrade_data.h"
#include "powerups/setup_powerups.h"
#include "run/accelerator.h"
#include "run/pelka_data.h"
#include "tests/track/track_fixture.h"

namespace {

class PowerupFlowTest : public TrackFixture {
 protected:
  PowerupFlowTest() {
    scene->BeginBuild();
    rider = &Make("rider");
    follower = rider->AddComponent<SplineFollower>();
    follower->follow = false;
    // Starts the follower at the default speed, which is also the speed a boost has to return to.
    follower->followSpeed = data.defaultSpeed;
    accelerator = rider->AddComponent<Accelerator>();
    accelerator->pelkaData = &data;
    booster = rider->AddComponent<Booster>();
    magnet = rider->AddComponent<MagnetTrigger>();
    floater = rider->AddComponent<Floater>();

    controller = Make("powerups").AddComponent<PowerupController>();
    controller->player = rider;
    auto speed = std::make_unique<SpeedPowerup>();
    speed->defaultDuration = 4;
    speed->levelsDuration = {4, 6};
    speed->maxSpeed = 20;
    speed->accelerationTime = 0.5f;
    // The controller takes ownership in the next line, so a plain pointer is kept for the timer
    // and stays valid as long as the controller holds the asset.
    speedAsset = speed.get();
    controller->powerups.push_back(std::move(speed));
    auto magnetAsset = std::make_unique<MagnetPowerup>();
    magnetAsset->defaultDuration = 7;
    magnetAsset->levelsDuration = {7};
    controller->powerups.push_back(std::move(magnetAsset));

    GameObject& hud = Make("hud");
    handler = hud.AddComponent<PowerupTimerHandler>();
    // The order fixes the indexes used later: 0 is speed, 1 is float and 2 is magnet. Timers start
    // inactive, so an active one shows that a pickup switched it on.
    for (const char* name : {"SpeedTimer", "FloatTimer", "MagnetTimer"}) {
      GameObject& t = Make(name, &hud);
      t.AddComponent<UiBar>();
      auto* timer = t.AddComponent<PowerupTimer>();
      t.SetActive(false);
      handler->powerupTimer.push_back(timer);
    }
    speedTimer = handler->powerupTimer[0];
    speedTimer->powerupData = speedAsset;
    handler->powerupTimer[2]->powerupData = controller->Find(PowerupType::Magnet);
    scene->EndBuild();
  }

  // A pickup the rider touches.
  void PickUp(const char* name) {
    scene->BeginBuild();
    // The object's name selects the powerup, which is why a name such as "Shield" can stand for an
    // unknown type.
    GameObject& pickup = Make(name);
    auto* killable = pickup.AddComponent<Killable>();
    pickup.AddComponent<PowerUpKillableListener>();
    scene->EndBuild();
    killable->TakeDamage(1, nullptr);
  }

  PelkaData data;
  GameObject* rider = nullptr;
  SplineFollower* follower = nullptr;
  Accelerator* accelerator = nullptr;
  Booster* booster = nullptr;
  MagnetTrigger* magnet = nullptr;
  Floater* floater = nullptr;
  PowerupController* controller = nullptr;
  SpeedPowerup* speedAsset = nullptr;
  PowerupTimerHandler* handler = nullptr;
  PowerupTimer* speedTimer = nullptr;
};

TEST_F(PowerupFlowTest, SetupInitialisesOnceAndLogsMissingEffects) {
  LogCapture log;
  auto* host = Make("graph").AddComponent<BehaviourGraphHost>();
  SetupPowerups* task = nullptr;
  host->SetGraph(GraphBuilder::ActionInto<SetupPowerups>(task));
  // The graph is stopped so that the task can be given its controller before it does its work;
  // Restart and Tick then run it.
  host->StopGraph();
  task->powerupController = controller;
  auto floatAsset = std::make_unique<FloatPowerup>();
  floatAsset->levelsDuration = {5};
  controller->powerups.push_back(std::move(floatAsset));
  // Removing the component and stepping once lets the setup meet a rider without a Floater. The
  // missing component is logged, yet speed and magnet are still configured.
  rider->GetComponent<Floater>()->Destroy();
  Steps(1);
  host->Restart();
  host->Tick();
  EXPECT_EQ(controller->powerupMap.size(), 3u);
  EXPECT_EQ(log.Count("No Floater component found in passed gameobject.."), 1u);
  EXPECT_EQ(log.Count("Speed duration: 4"), 1u);
  EXPECT_EQ(log.Count("Magnet: 7"), 1u);
  // The values come from the assets built in the fixture: 20 is the speed asset's maximum and 7
  // the magnet's duration.
  EXPECT_FLOAT_EQ(booster->maxSpeed, 20);
  EXPECT_FLOAT_EQ(magnet->magnetDuration, 7);
  host->Restart();
  host->Tick();
  EXPECT_EQ(log.Count("Speed duration"), 1u) << "the second setup changes nothing";
  // An unknown name and a type without an asset are configuration errors.
  controller->powerupMap.erase(PowerupType::Magnet);
  PickUp("Shield");
  PickUp("Magnet");
  EXPECT_EQ(log.Count(Log::Level::Error), 3u);
  EXPECT_FALSE(magnet->isActive());
}

TEST_F(PowerupFlowTest, SpeedPickupBoostsAndCountsDownInWholeSeconds) {
  // Pickups are served from the map, so it has to be filled before the first one.
  controller->MapPowerups();
  auto& activated = Record(PelkaConstants::POWERUP_ACTIVATED);
  auto& off = Record(PelkaConstants::POWERUP_DEACTIVATED);
  PickUp("Speed");
  ASSERT_EQ(activated.size(), 1u);
  EXPECT_EQ(activated[0].text, "Speed");
  EXPECT_TRUE(booster->isBoosting);
  ASSERT_TRUE(speedTimer->gameObject().activeSelf());
  // Only the timer whose type was picked up may appear.
  EXPECT_FALSE(handler->powerupTimer[1]->gameObject().activeSelf());
  UiBar* bar = speedTimer->energyBar;
  EXPECT_EQ(speedTimer->seconds, 4);
  EXPECT_FLOAT_EQ(bar->maxValue, 4);
  // Starting from 4, each full second takes one off the counter and the bar together, and both
  // timer and boost stay on until the last second is over.
  for (int left : {3, 2, 1}) {
    RunFor(1);
    EXPECT_EQ(speedTimer->seconds, left);
    EXPECT_FLOAT_EQ(bar->value, static_cast<float>(left));
    EXPECT_TRUE(speedTimer->gameObject().activeSelf());
    EXPECT_TRUE(booster->isBoosting);
  }
  // The total is now 4.02 s, just past the duration of 4.
  RunFor(1.02);
  // The heads-up timer and the boost end together.
  EXPECT_EQ(speedTimer->seconds, 0);
  EXPECT_FALSE(speedTimer->gameObject().activeSelf());
  EXPECT_FALSE(booster->isBoosting);
  EXPECT_EQ(off.size(), 1u);
  // A finished timer can be used again and starts from the full 4 seconds, not from where it
  // stopped.
  PickUp("Speed");
  EXPECT_TRUE(speedTimer->gameObject().activeSelf());
  EXPECT_EQ(speedTimer->seconds, 4);
}

TEST_F(PowerupFlowTest, BoostDuringBoostRampsFromThePresentSpeedAndEndsOnce) {
  booster->maxSpeed = 20;
  booster->accelerationSpeed = 1;
  int starts = 0, ends = 0;
  booster->onSpeedBoostStart.Add([&] { ++starts; });
  booster->onSpeedBoostEnd.Add([&] { ++ends; });
  booster->SpeedBoost(2);
  // Half of the 1 s acceleration leaves the speed between the default and 20, so the second boost
  // has a value of its own to start from.
  RunFor(0.5);
  float present = follower->followSpeed;
  EXPECT_GT(present, data.defaultSpeed);
  EXPECT_LT(present, 20);
  booster->SpeedBoost(3);
  EXPECT_EQ(starts, 2);
  EXPECT_FLOAT_EQ(accelerator->currentSpeed, present);
  // At 3.4 s the first boost's end at 2 s has passed without an end event. The second began at 0.5
  // s and lasts 3 s, so it ends at 3.5 s.
  RunFor(2.9);  // the first boost's end has passed
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(booster->isBoosting);
  RunFor(0.2);
  EXPECT_EQ(ends, 1);
  // Leaves time for the speed to fall back to the default and for a second end event to show
  // itself if one were pending.
  RunFor(3);
  EXPECT_EQ(ends, 1);
  EXPECT_FLOAT_EQ(follower->followSpeed, data.defaultSpeed);
}

TEST(PowerupUpgradeDataTest, DurationByLevel) {
  SpeedPowerup asset;
  asset.defaultDuration = 5;
  EXPECT_EQ(asset.DurationForLevel(2), 5) << "no table: the default";
  asset.levelsDuration = {5, 7, 9};
  struct Case {
    int level, seconds;
  };
  // Levels index the table from 0, and a level past its end uses the last entry, so 3 gives 9. A
  // negative level gives 5, which is both the first entry and the default here.
  for (Case c : {Case{0, 5}, Case{1, 7}, Case{2, 9}, Case{3, 9}, Case{-1, 5}})
    EXPECT_EQ(asset.DurationForLevel(c.level), c.seconds) << c.level;
}

}  // namespace
