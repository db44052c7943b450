/*
 * Checks the magnet from both ends: the trigger on its owner, which times the effect and sends
 * events, and the collectibles, whose radar looks for the rider while the effect runs. Activating
 * the trigger sets the radars detecting, and a coin whose radar finds the rider then moves towards
 * it. Coins are either placed directly in the scene or taken from the object pool, and both kinds
 * come from the same builder.
 */
#include "powerups/magnet.h"

#include <gtest/gtest.h>

#include "common/pelka_constants.h"
#include "common/pelka_layers.h"
#include "platform/physics/circle_collider.h"
#include "platform/physics/physics_layers.h"
#include "powerups/magnet_trigger.h"
#include "powerups/radar.h"
#include "tests/track/track_fixture.h"

namespace {

class MagnetTest : public TrackFixture {
 protected:
  MagnetTest() {
    trigger = Make("magnetOwner").AddComponent<MagnetTrigger>();
    trigger->magnetDuration = 10;
    Pool().RegisterTemplate("Coin", ObjectPool::RootBuilder([this](GameObject& root) { BuildCoin(root); }));
  }

  void BuildCoin(GameObject& root) {
    GameObject& radarObject = scene->CreateObject("Radar", &root);
    auto* detector = radarObject.AddComponent<CircleCollider>(3.0f);
    detector->SetTrigger(true);
    // The detector starts switched off, so a rider already in range does not attract the coin
    // before a magnet runs.
    detector->SetEnabled(false);
    radarObject.AddComponent<Radar>();
    root.AddComponent<Magnet>();
  }

  GameObject& Coin(Vec3 at) {
    scene->BeginBuild();
    GameObject& coin = Make("Coin", nullptr, at);
    BuildCoin(coin);
    scene->EndBuild();
    return coin;
  }

  static float DistanceTo(const GameObject& a, Vec3 b) { return Vec3::Distance(a.transform().position(), b); }

  MagnetTrigger* trigger = nullptr;
};

TEST_F(MagnetTest, APickupDuringTheMagnetRestartsTheFullDuration) {
  auto& off = Record(PelkaConstants::MAGNET_DEACTIVATED);
  auto& powerupOff = Record(PelkaConstants::POWERUP_DEACTIVATED);
  int starts = 0, ends = 0;
  trigger->OnMagnetStart.Add([&] { ++starts; });
  trigger->OnMagnetEnd.Add([&] { ++ends; });
  trigger->ActivateMagnet();
  RunFor(3);
  trigger->ActivateMagnet();
  // This is 12.9 s after the first activation, well past its 10 s, but only 9.9 s after the
  // second. The magnet must still be active, which shows that the second pickup replaced the first
  // end time.
  RunFor(9.9);
  EXPECT_TRUE(off.empty());
  EXPECT_TRUE(trigger->isActive());
  RunFor(0.2);
  EXPECT_EQ(off.size(), 1u);
  EXPECT_EQ(powerupOff.size(), 1u);
  // A leftover timer would send another end event in this stretch. Two starts therefore share a
  // single end.
  RunFor(10);
  EXPECT_EQ(off.size(), 1u);
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(ends, 1);
  ASSERT_FALSE(off.empty());
  EXPECT_EQ(off[0].sender, trigger);
}

TEST_F(MagnetTest, AMagnetWithoutDurationDoesNotStart) {
  auto& on = Record(PelkaConstants::MAGNET_ACTIVATED);
  trigger->magnetDuration = 0;
  trigger->ActivateMagnet();
  EXPECT_TRUE(on.empty());
  EXPECT_FALSE(trigger->isActive());
}

TEST_F(MagnetTest, OnlyCollectiblesWithinRangeChaseTheRider) {
  GameObject& rider = Mover("rider", PelkaLayers::PELKA, {0, 0, 0});
  GameObject& sensor = Mover("sensor", PelkaLayers::ACTIVATOR, {2, 0, 0});  // not the rider
  // At 2.5 from the rider this coin lies inside the radar radius of 3, while the one at 8 lies
  // outside. The sensor is even closer, at 0.5, but is on another layer.
  GameObject& near = Coin({2.5f, 0, 0});
  GameObject& far = Coin({8, 0, 0});
  Steps(3);
  EXPECT_EQ(near.transform().position(), (Vec3{2.5f, 0, 0})) << "no magnet yet";
  trigger->ActivateMagnet();
  RunFor(1);
  EXPECT_LT(DistanceTo(near, rider.transform().position()), 0.3f);
  EXPECT_EQ(far.transform().position(), (Vec3{8, 0, 0}));
  // Riding on: the far one comes within range and follows too; the sensor never drew anything.
  rider.transform().SetPosition({6, 0, 0});
  sensor.transform().SetPosition({20, 0, 0});
  RunFor(1);
  EXPECT_LT(DistanceTo(far, rider.transform().position()), 0.3f);
}

// A coin spawned after activation has not received the start event, so it has to find out by
// itself that a magnet is running.
TEST_F(MagnetTest, PooledCollectiblesDetectAtOnceWhileTheMagnetRuns) {
  trigger->ActivateMagnet();
  GameObject& marker = Make("marker");
  GameObject* first = Pool().Spawn("Coin", {}, {}, &marker);  // built now: missed the magnet's start
  Steps(1);
  auto* radar = first->GetComponentInChildren<Radar>();
  EXPECT_TRUE(radar->isDetecting());
  // Detection ends when the rider is found; a reused collectible detects again.
  radar->StopDetection();
  Pool().Despawn(*first);
  GameObject* again = Pool().Spawn("Coin", {}, {}, &marker);
  // The pool must hand back the same object, otherwise the radar pointer would not belong to the
  // coin now in use.
  ASSERT_EQ(again, first);
  EXPECT_TRUE(radar->isDetecting());
  // Longer than the 10 s duration, so the end of the magnet also stops a pooled coin's detection.
  RunFor(11);
  EXPECT_FALSE(radar->isDetecting());
}

}  // namespace
