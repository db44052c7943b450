// The run scene's track-life wiring: templates, counters, environment volumes, bikers, powerups and
// the summary, on a small stand-in for the run scene.
#include <filesystem>
#include <limits>

#include <gtest/gtest.h>

#include "common/pelka_constants.h"
#include "common/pelka_layers.h"
#include "common/time_event.h"
#include "platform/physics/circle_collider.h"
#include "platform/physics/physics_layers.h"
#include "platform/pool/killable.h"
#include "platform/spline/spline_computer.h"
#include "platform/spline/spline_follower.h"
#include "platform/spline/spline_point.h"
#include "platform/storage/preferences.h"
#include "platform/storage/world_variable.h"
#include "platform/storage/world_variable_store.h"
#include "platform/ui/canvas.h"
#include "powerups/booster.h"
#include "powerups/magnet_trigger.h"
#include "powerups/powerup_controller.h"
#include "powerups/powerup_timer.h"
#include "powerups/powerup_timer_handler.h"
#include "run/jump_controller.h"
#include "scenes/game_scene_parts.h"
#include "scenes/powerup_builder.h"
#include "scenes/powerup_content.h"
#include "scenes/run_counters.h"
#include "scenes/track_life_content.h"
#include "scenes/track_life_stats.h"
#include "scenes/track_life_templates.h"
#include "track/game_element_spawner.h"
#include "track_fixture.h"

namespace {

// Builds a small world by hand around one rider and checks what run events leave behind in world
// variables, counters, preferences and the summary JSON. The constructor fills the shared parts
// struct and registers the pool templates; tests then spawn objects at the rider or move bodies
// onto volumes and step the engine, and contacts do the counting. Scene changes that need their
// fields set before waking go between BeginBuild and EndBuild. Results are read only after some
// steps, since contacts and messages are handled while the engine runs.
const std::filesystem::path CONTENT = std::filesystem::path(PELKA_SOURCE_DIR) / "content";

class TrackLifeWiringTest : public TrackFixture {
 protected:
  TrackLifeWiringTest() {
    WorldVariableStore& vars = engine.worldVariables();
    for (const char* name : {"CoinsCollected", "coins", "HighFive", "GapsJumped", "MysteryBoxSpawned", "MysteryBox"})
      vars.Add({.name = name});
    // Everything up to EndBuild is put together as one scene load, so components wake with their
    // fields and neighbours in place.
    scene->BeginBuild();
    parts.scene = scene;
    parts.world = &Make("World");
    parts.pool = &Pool();
    RegisterTrackLifeTemplates(Pool(), LoadTrackLifeContent(CONTENT));
    // The counters and the stats are added before the rider and the booster are put into parts, so
    // neither call may count on those two fields being set.
    counters = &AddRunCounters(parts);
    stats = &AddTrackLifeStats(parts);
    GameObject& rider = Make("Pelka", nullptr, {0, 0, 0});
    rider.SetLayer(PelkaLayers::PELKA);
    auto* body = rider.AddComponent<Rigidbody>();
    // Kinematic and without gravity, the rider stays exactly where a test puts her, so contacts
    // come from spawns and SetPosition alone.
    body->SetKinematic(true);
    body->SetGravityScale(0);
    rider.AddComponent<CircleCollider>(0.5f);
    auto* killable = rider.AddComponent<Killable>();
    killable->hitPoints = 1000000;
    jump = rider.AddComponent<JumpController>();
    parts.booster = rider.AddComponent<Booster>();
    parts.rider = &rider;
    scene->EndBuild();
    Steps(2);
  }

  // Uses the result of Find without a check, so the name must be one of the six added in the
  // constructor.
  int Var(const char* name) { return engine.worldVariables().Find(name)->Value(); }

  // Passes the pool a fresh marker at the same point, so no two spawns share one. The object
  // returned may go back to the pool once it is collected, so use the pointer only until then.
  GameObject* SpawnAt(const char* name, Vec3 at) {
    GameObject& marker = Make("marker", nullptr, at);
    return Pool().Spawn(name, at, {}, &marker);
  }

  // The canvas is not set by the constructor; the powerup test fills it in before it calls
  // BuildPowerups.
  GameSceneParts parts;
  RunCounters* counters = nullptr;
  TrackLifeStats* stats = nullptr;
  JumpController* jump = nullptr;
};

// A coin worth a billion (content allows it) and a balance near the top: the counters stop at the
// int range and never drop.
TEST_F(TrackLifeWiringTest, HugeCoinValuesStopAtTheTopOfTheRangeAndNeverLowerTheBalance) {
  constexpr int MAX = std::numeric_limits<int>::max();
  int before = Var("coins");
  // The sums run 1,000,000,000, then 2,000,000,000; the third would be 3,000,000,000, past the int
  // maximum of 2,147,483,647, so it stops there and the fourth changes nothing. Comparing with the
  // value before each call would catch a wrap to a negative number.
  for (int coin = 0; coin < 4; ++coin) {
    counters->AddCoins(1000000000);
    EXPECT_GE(Var("coins"), before);
    before = Var("coins");
  }
  EXPECT_EQ(Var("coins"), MAX);
  EXPECT_EQ(Var("CoinsCollected"), MAX);
  EXPECT_EQ(counters->coinsThisRun, MAX);
}

TEST_F(TrackLifeWiringTest, TouchedCoinsCountAndSparkle) {
  SpawnAt("Coin", {0, 0, 0});
  Steps(3);
  EXPECT_EQ(Var("CoinsCollected"), 1);
  EXPECT_EQ(Var("coins"), 1);
  // The touched coin is back in the pool, and one sparkle is out in its place.
  EXPECT_EQ(Pool().SpawnedCount("Coin"), 0);
  EXPECT_EQ(Pool().SpawnedCount("CoinSparkle"), 1);
  // A bag is worth ten coins, so 1 + 10 gives 11 in both variables. At 0.2 above the rider's
  // centre it still lies inside her collider of radius 0.5.
  SpawnAt("CoinBag", {0, 0.2f, 0});
  Steps(3);
  EXPECT_EQ(Var("CoinsCollected"), 11);
  EXPECT_EQ(Var("coins"), 11);
  RunFor(1);
  EXPECT_EQ(Pool().SpawnedCount("CoinSparkle"), 0) << "effects go back by themselves";
}

TEST_F(TrackLifeWiringTest, MagnetRangeAloneDoesNotCollectTheCoinFliesFirst) {
  auto* magnet = parts.rider->AddComponent<MagnetTrigger>();
  magnet->magnetDuration = 10;
  // Four units away is well outside the rider's own collider, so only the magnet can bring this
  // coin in.
  GameObject* coin = SpawnAt("Coin", {4, 0, 0});
  Steps(2);
  magnet->ActivateMagnet();
  Steps(2);
  EXPECT_EQ(Var("CoinsCollected"), 0) << "inside the radar, not yet at the rider";
  // The coin has left x = 4 while the count is still 0, which shows that attraction and collection
  // are separate steps.
  EXPECT_LT(coin->transform().position().x, 4);
  RunFor(1);
  EXPECT_EQ(Var("CoinsCollected"), 1);
}

TEST_F(TrackLifeWiringTest, PickupsAndBoxesAreCountedForTheSummary) {
  // Set before the spawner is built and run, because the checks below count on one box having been
  // spawned.
  engine.preferences().SetBool(PickableConstants::SPAWN_MYSTERY_BOX, true);
  scene->BeginBuild();
  auto* spawner = Make("boxSpawner", nullptr, {0, 0, 0}).AddComponent<GameElementSpawner>();
  spawner->gameElement = GameElementType::MysteryBox;
  scene->EndBuild();
  spawner->SpawnElement();
  // The magnet lies at the same point as the box, so the same three steps collect both.
  SpawnAt("Magnet", {0, 0, 0});
  Steps(3);
  EXPECT_EQ(Var("MysteryBox"), 1);
  EXPECT_FALSE(engine.preferences().GetBool(PickableConstants::PENDING_MYSTERY_BOX));
  // The time of day reaches the stats over the message bus, so it has to be published before
  // WriteJson is called.
  engine.messageBus().Publish(PelkaConstants::TIME_CHANGED, nullptr, TimeEventData(TimeEvent::Dusk));
  Steps(1);
  nlohmann::json out;
  stats->WriteJson(out);
  // The summary lists powerups that were not picked up with a 0, and it has all seven environment
  // entries although no volume was touched here.
  EXPECT_EQ(out["powerups"], (nlohmann::json{{"Magnet", 1}, {"Float", 0}, {"Speed", 0}}));
  EXPECT_EQ(out["mysteryBoxes"], (nlohmann::json{{"spawned", 1}, {"collected", 1}}));
  EXPECT_EQ(out["environment"].size(), 7u);
  EXPECT_EQ(out["timeOfDay"], "Dusk");
}

TEST_F(TrackLifeWiringTest, GapVolumesCountGapsJumped) {
  scene->BeginBuild();
  GameObject& segment = Make("segment", nullptr, {10, 0, 0});
  AddEnvironmentTrigger(segment, "GapJump", {5, 1}, {2, 4});
  // The name differs from the first only in case and adds no second volume, so the segment keeps
  // one child and a pass counts once.
  AddEnvironmentTrigger(segment, "gapjump", {5, 1}, {2, 4});
  scene->EndBuild();
  EXPECT_EQ(segment.transform().childCount(), 1);
  GameObject& sensor = Mover("sensor", PelkaLayers::ENVIRONMENT, {0, 0, 0});
  Steps(2);
  // The segment is at x = 10 and the volume's offset is (5, 1), so this puts the sensor at the
  // volume's place, (15, 1). The two steps before it ran outside, which makes this an entry.
  sensor.transform().SetPosition({15, 1, 0});
  Steps(3);
  EXPECT_EQ(Var("GapsJumped"), 1);
  nlohmann::json out;
  stats->WriteJson(out);
  EXPECT_EQ(out["environment"]["GapJump"], 1);
}

TEST_F(TrackLifeWiringTest, AnAirbornePassOverABikerIsOneHighFive) {
  scene->BeginBuild();
  GameObject& pathObject = Make("path");
  auto* path = pathObject.AddComponent<SplineComputer>();
  // The path starts at x = 20 and the marker stands at 30, so a biker placed at the path's start
  // instead of at her marker would fail the position check below.
  path->SetPoints({SplinePoint(Vec3{20, 0, 0}), SplinePoint(Vec3{60, 0, 0})});
  GameObject& marker = Make("bikerMarker", nullptr, {30, 0, 0});
  marker.AddComponent<GameElementSpawner>()->gameElement = GameElementType::Biker;
  ConfigureBikerMarker(marker, path);
  scene->EndBuild();
  Steps(1);
  marker.GetComponent<GameElementSpawner>()->SpawnElement();
  // The spawned biker hangs below the marker, which is why she is looked up among its children.
  auto* biker = marker.GetComponentInChildren<SplineFollower>();
  ASSERT_NE(biker, nullptr);
  EXPECT_GE(biker->followSpeed, 2);
  Steps(2);
  EXPECT_NEAR(biker->transform().position().x, 30, 0.5);
  // Riding past on the ground: nothing. Jumping over: one, however long she stays above.
  GameObject& rider = *parts.rider;
  // The biker keeps riding, so the rider is placed at the biker's current x and not at the
  // marker's.
  rider.transform().SetPosition({biker->transform().position().x, 0.5f, 0});
  Steps(3);
  EXPECT_EQ(Var("HighFive"), 0);
  // Set before the move, so that the rider is already airborne when she first comes over the
  // biker.
  jump->isAirborne = true;
  rider.transform().SetPosition({biker->transform().position().x, 3, 0});
  Steps(6);
  EXPECT_EQ(Var("HighFive"), 1);
  EXPECT_EQ(counters->highFives, 1);
}

TEST_F(TrackLifeWiringTest, PowerupsAreBuiltOnTheRiderWithTimersUnderTheCanvas) {
  scene->BeginBuild();
  parts.canvas = &Make("Canvas");
  parts.canvas->AddComponent<Canvas>();
  PowerupContent content = LoadPowerupContent(CONTENT);
  PowerupController* controller = BuildPowerups(parts, content);
  scene->EndBuild();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->powerups.size(), 3u);
  EXPECT_NE(parts.rider->GetComponent<MagnetTrigger>(), nullptr);
  EXPECT_FLOAT_EQ(parts.booster->maxSpeed, content.Of(PowerupType::Speed).maxSpeed);
  auto* handler = scene->FindObjectOfType<PowerupTimerHandler>();
  ASSERT_NE(handler, nullptr);
  ASSERT_EQ(handler->powerupTimer.size(), 3u);
  // The timer order matters: index 0 is Speed and index 1 is Float, the one that the pickup below
  // switches on. Timers stay inactive until their powerup runs.
  EXPECT_EQ(handler->powerupTimer[0]->gameObject().name(), "SpeedTimer");
  EXPECT_FALSE(handler->powerupTimer[0]->gameObject().activeSelf());
  controller->MapPowerups();
  SpawnAt("Float", {0, 0, 0});
  Steps(3);
  EXPECT_TRUE(handler->powerupTimer[1]->gameObject().activeSelf());
}

}  // namespace
