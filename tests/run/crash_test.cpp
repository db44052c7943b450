// Crashes into obstacles and gaps, the crash task, and where a continue puts the rider.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/pelka_constants.h"
#include "missions/mission_system.h"
#include "platform/core/log.h"
#include "platform/core/message_bus.h"
#include "platform/pool/killable.h"
#include "platform/spline/spline_follower.h"
#include "platform/storage/preferences.h"
#include "platform/view/animator.h"
#include "platform/view/follow_camera.h"
#include "run/accelerator.h"
#include "run/camera_offset_receiver.h"
#include "run/combo_tracker.h"
#include "run/force_set_computer.h"
#include "run/gap_killable_listener.h"
#include "run/health.h"
#include "run/obstacle_killable_listener.h"
#include "run/pelka_animator_controller.h"
#include "run/pelka_init_action.h"
#include "run/player_death.h"
#include "run/reparenter.h"
#include "run_fixture.h"

namespace {

// Sets up an obstacle with its listener, a rider to deal the damage and a camera whose shake can
// be read. Hits and smashes are counted apart, so a test can see that one blow raised just one of
// the two events.
class ObstacleTest : public RunFixture {
 protected:
  ObstacleTest() {
    scene->BeginBuild();
    camera = Make("camera").AddComponent<FollowCamera>();
    rider = Make("rider").AddComponent<Killable>();
    GameObject& obstacleObject = Make("rock");
    obstacle = obstacleObject.AddComponent<Killable>();
    listener = obstacleObject.AddComponent<ObstacleKillableListener>();
    scene->EndBuild();
    listener->obstacleHit.Add([this] { ++hits; });
    listener->obstacleSmash.Add([this] { ++smashes; });
  }

  FollowCamera* camera = nullptr;
  Killable* rider = nullptr;
  Killable* obstacle = nullptr;
  ObstacleKillableListener* listener = nullptr;
  int hits = 0, smashes = 0;
};

TEST_F(ObstacleTest, SmashOnlyWhenTheHitTakesExactlyTheRemainingPoints) {
  struct Case {
    int hitPoints;
    int damage;
    int hits;
    int smashes;
    bool shakes;
  };
  // One damage against 3 points is a hit and shakes the camera; against 1 point it takes exactly
  // what is left, so it is a smash without a shake.
  for (const Case& c : {Case{3, 1, 1, 0, true}, Case{1, 1, 0, 1, false}}) {
    SCOPED_TRACE(c.hitPoints);
    hits = smashes = 0;
    // Clears the shake left by the case before, which would otherwise be read as this one's.
    camera->Shake(0, 0);
    obstacle->gameObject().SetActive(true);
    obstacle->OnSpawned();
    // Set after OnSpawned, so that the case's own value is the one in force when the damage lands.
    obstacle->hitPoints = c.hitPoints;
    obstacle->TakeDamage(c.damage, rider);
    EXPECT_EQ(hits, c.hits);
    EXPECT_EQ(smashes, c.smashes);
    EXPECT_EQ(camera->shakeStrength() > 0, c.shakes);
  }
}

TEST_F(ObstacleTest, PreventedDamageIsLogged) {
  obstacle->isInvincible = true;
  // The capture must exist before the damage is dealt, or the message would be missed.
  LogCapture log;
  obstacle->TakeDamage(1, rider);
  EXPECT_TRUE(log.Contains("Invulnerable"));
  EXPECT_EQ(hits + smashes, 0);
}

TEST_F(ObstacleTest, RiderDiesOnAnyHitUnlessInvulnerable) {
  scene->BeginBuild();
  GameObject& pelka = Make("pelka");
  auto* killable = pelka.AddComponent<Killable>();
  // With 3 points and 1 damage the rider still has points left, so the death counted below comes
  // from the hit itself and not from running out.
  killable->hitPoints = 3;
  killable->attackPoints = 5;
  auto* health = pelka.AddComponent<Health>();
  scene->EndBuild();
  int deaths = 0;
  health->onDeath.Add([&] { ++deaths; });

  health->ToggleInvulnerable(true);
  EXPECT_TRUE(killable->isInvincible);
  // Being invulnerable also brings the attack down from 5 to 1.
  EXPECT_EQ(killable->attackPoints, 1);
  killable->TakeDamage(1, obstacle);
  EXPECT_EQ(deaths, 0);

  health->ToggleInvulnerable(false);
  killable->TakeDamage(1, obstacle);
  EXPECT_EQ(deaths, 1);
}

// The rider with a camera offset child, a run graph blackboard and two gaps, each the child of the
// object holding the path after it.
class GapFallTest : public RunFixture {
 protected:
  GapFallTest() {
    scene->BeginBuild();
    camera = Make("camera").AddComponent<FollowCamera>();
    GameObject& pelka = Make("pelka");
    riderKillable = pelka.AddComponent<Killable>();
    riderKillable->hitPoints = 100;  // stays up, so she can meet a second gap
    health = pelka.AddComponent<Health>();
    follower = pelka.AddComponent<SplineFollower>();
    GameObject& offsetObject = Make("cameraOffset", &pelka);
    offsetObject.AddComponent<Reparenter>();
    offset = offsetObject.AddComponent<CameraOffsetReceiver>();
    // An offset other than zero, so that a revert to the right place can be told from a plain
    // reset.
    offset->transform().SetLocalPosition({1, 2, 0});
    forceSet = Make("forceSet").AddComponent<ForceSetComputer>();
    GameObject& rockObject = Make("rock");
    rock = rockObject.AddComponent<Killable>();
    rock->hitPoints = 3;
    rockObject.AddComponent<ObstacleKillableListener>();
    scene->EndBuild();
    ridden = MakePath({{0, 0, 0}, {50, 0, 0}}, "ridden");
    for (int i = 0; i < 2; ++i) {
      // The two paths run from x = 60 to 100 and from 160 to 200, so neither overlaps the ridden
      // one, which ends at 50.
      afterGap[i] = MakePath({{60.0f + 100 * i, 0, 0}, {100.0f + 100 * i, 0, 0}}, "afterGap");
      scene->BeginBuild();
      GameObject& gapObject = Make("gap", &afterGap[i]->gameObject());
      gaps[i] = gapObject.AddComponent<Killable>();
      gapObject.AddComponent<GapKillableListener>();
      scene->EndBuild();
    }
    init = MakeTask<PelkaInitAction>(host);
    // The blackboard belongs to the host, which exists only once MakeTask has run, so this link
    // can't be made while the scene is built.
    forceSet->blackboard = &host->blackboard();
    // Both sides share one blackboard key: a fall writes the path there and the init task reads
    // its target from it.
    init->targetSplineComputer.BindTo(host->blackboard(), ForceSetComputer::NEXT_SPLINE);
    init->pelkaSpliner = follower;
    follower->SetSpline(ridden);
    // The place on the path is set after the path itself, as a percentage means nothing without
    // one.
    follower->SetPercent(0.4);
    camera->AddTarget(&pelka.transform(), 0.17f, 1, 0, {0, 2});
    health->onDeath.Add([this] { ++deaths; });
    Steps(1);  // listeners that start listening when they start
  }

  Transform& Pelka() { return health->transform(); }
  // Null means that no path is waiting, as after an obstacle crash or once the init task has used
  // it.
  SplineComputer* NextSpline() { return host->blackboard().Get<SplineComputer*>(ForceSetComputer::NEXT_SPLINE); }
  void FallInto(int gap) { riderKillable->ExchangeDamage(*gaps[gap]); }

  FollowCamera* camera = nullptr;
  Killable* riderKillable = nullptr;
  Health* health = nullptr;
  SplineFollower* follower = nullptr;
  CameraOffsetReceiver* offset = nullptr;
  ForceSetComputer* forceSet = nullptr;
  Killable* rock = nullptr;
  SplineComputer* ridden = nullptr;
  SplineComputer* afterGap[2] = {};
  Killable* gaps[2] = {};
  BehaviourGraphHost* host = nullptr;
  PelkaInitAction* init = nullptr;
  int deaths = 0;
};

TEST_F(GapFallTest, SecondGapBeforeRevertIsIgnoredByTheCameraButSetsTheNextPath) {
  // Taken before the fall, as the rider is moved later in the test.
  const Vec3 fallStart = Pelka().position();
  FallInto(0);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(offset->gameObject().parent(), nullptr);
  // The detached object sits where the rider was, without its local offset of {1, 2, 0}.
  EXPECT_EQ(offset->transform().position(), fallStart);
  EXPECT_FALSE(camera->HasTarget(&Pelka()));
  EXPECT_EQ(NextSpline(), afterGap[0]);

  // The camera follows the rider again (say after a continue) but no revert came yet.
  camera->AddTarget(&Pelka(), 0.17f, 1, 0, {0, 2});
  // Moves the rider away, so that a second detach would show as a changed position of the offset
  // object.
  Pelka().SetPosition({80, -20, 0});
  FallInto(1);
  EXPECT_TRUE(camera->HasTarget(&Pelka()));
  EXPECT_EQ(offset->transform().position(), fallStart);
  // The path is updated even though the camera part is skipped; otherwise a continue would put her
  // on the path after the first gap.
  EXPECT_EQ(NextSpline(), afterGap[1]);

  engine.messageBus().Publish(PelkaConstants::REVERT_OFFSET);
  EXPECT_EQ(offset->gameObject().parent(), &health->gameObject());
  // The revert restores the parent and the original local offset, not the place where the object
  // was left.
  EXPECT_EQ(offset->transform().localPosition(), (Vec3{1, 2, 0}));
}

TEST_F(GapFallTest, ContinueAfterAGapResumesOnThePathAfterIt) {
  FallInto(1);
  RunOnce(*host);
  EXPECT_EQ(follower->spline(), afterGap[1]);
  EXPECT_NEAR(follower->GetPercent(), PelkaInitAction::START_PERCENT, 1e-9);
  // The waiting path is cleared once used; if it stayed, a continue after a later obstacle crash
  // would jump back to it.
  EXPECT_EQ(NextSpline(), nullptr);
}

TEST_F(GapFallTest, ContinueAfterAnObstacleCrashKeepsThePresentPathAndPosition) {
  // The rock has no path of its own to offer, so the key stays empty and the task leaves both
  // spline and percentage alone.
  riderKillable->ExchangeDamage(*rock);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(NextSpline(), nullptr);
  RunOnce(*host);
  EXPECT_EQ(follower->spline(), ridden);
  EXPECT_NEAR(follower->GetPercent(), 0.4, 1e-9);
}

class PlayerDeathTest : public RunFixture {};

TEST_F(PlayerDeathTest, StopsTheRiderAndEndsTheRound) {
  PelkaData data;
  scene->BeginBuild();
  GameObject& pelka = Make("pelka");
  auto* follower = pelka.AddComponent<SplineFollower>();
  auto* accelerator = pelka.AddComponent<Accelerator>();
  accelerator->pelkaData = &data;
  auto* tracker = pelka.AddComponent<ComboTracker>();
  auto* animator = pelka.AddComponent<Animator>();
  auto* bridge = pelka.AddComponent<PelkaAnimatorController>();
  auto* missions = Make("missions").AddComponent<MissionSystem>();
  scene->EndBuild();
  BehaviourGraphHost* host = nullptr;
  auto* task = MakeTask<PlayerDeath>(host);
  task->splineFollower = follower;
  task->accelerator = accelerator;
  task->comboTracker = tracker;
  task->pelkaAnimator = bridge;
  task->onRoundEnd.Add(missions, &MissionSystem::OnRoundEnd);
  // Holds the sender of each hide message. Comparing the whole vector with a single null checks at
  // once that one message was sent and that it names no sender.
  std::vector<const void*> hideSenders;
  engine.messageBus().Listen(PelkaConstants::HIDE_TRICK, this,
                             [&](const Message& m) { hideSenders.push_back(m.sender); });
  follower->followSpeed = 12;
  // A ramp is running at the moment of death, so the test shows that it is stopped as well as the
  // present speed.
  accelerator->ChangeSpeed(20, 1);

  RunOnce(*host);
  // Half a second passes, still inside the one-second ramp: a ramp left alive would lift the speed
  // from 0 again.
  Steps(30);

  EXPECT_EQ(follower->followSpeed, 0.0f);
  EXPECT_FALSE(follower->follow);
  EXPECT_FALSE(accelerator->enabled());
  EXPECT_FALSE(tracker->isActive);
  EXPECT_EQ(hideSenders, std::vector<const void*>{nullptr});
  // With no missions loaded, each round end finds the level complete and moves the ladder on by one.
  EXPECT_EQ(engine.preferences().GetInt(PelkaConstants::PREFS_LEVEL), 1);
  // The frames above also show that the crash trigger is set once and not again on later frames.
  EXPECT_EQ(animator->TriggerCount(bridge->isCrashing), 1);
}

}  // namespace
