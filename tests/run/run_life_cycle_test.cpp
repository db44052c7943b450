// The run graph's life-cycle tasks: start, reset after a crash, slow motion, closing and restarting.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/pelka_constants.h"
#include "common/shape_renderer.h"
#include "missions/mission_system.h"
#include "missions/stat_tracker.h"
#include "platform/core/message_bus.h"
#include "platform/physics/rigidbody.h"
#include "platform/spline/spline_follower.h"
#include "platform/storage/store_package.h"
#include "platform/storage/world_variable_store.h"
#include "platform/view/animator.h"
#include "platform/view/follow_camera.h"
#include "run/accelerator.h"
#include "run/combo_tracker.h"
#include "run/continue_manager.h"
#include "run/pelka_animator_controller.h"
#include "run/pelka_init_action.h"
#include "run/pelka_reset.h"
#include "run/reset_action.h"
#include "run/run_graph_tasks.h"
#include "run/time_scale_handler.h"
#include "run_fixture.h"

namespace {

// Runs a graph task on its own against a small scene, then reads what it left behind. The two
// rider fixtures build their objects first, create the task in a stopped graph, and only then fill
// in its parameters, so the work starts when a test calls RunOnce. The remaining tests take the
// plain fixture and follow effects through what the engine shares: its clock, message bus, store
// and world variables. The pause buttons are called directly, without a graph. The last test
// registers a scene of its own, because its task replaces the scene it runs in.
class PelkaInitActionTest : public RunFixture {
 protected:
  PelkaInitActionTest() {
    data.defaultSpeed = 11;
    ridden = MakePath({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, "ridden");
    next = MakePath({{40, 0, 0}, {50, 0, 0}, {60, 0, 0}}, "next");

    scene->BeginBuild();
    GameObject& rider = Make("pelka");
    follower = rider.AddComponent<SplineFollower>();
    follower->SetSpline(ridden);
    // The follower, the body and the camera all start in the opposite state to the one a started
    // run needs, so each expectation after the run shows a change made by the task.
    follower->follow = false;
    follower->SetEnabled(false);
    body = rider.AddComponent<Rigidbody>();
    body->SetKinematic(true);
    accelerator = rider.AddComponent<Accelerator>();
    accelerator->pelkaData = &data;
    GameObject& missionObject = Make("missions");
    missions = missionObject.AddComponent<MissionSystem>();
    // Tracking collects the goal counters on the tracker object: a sign that it started.
    missionObject.AddComponent<StatTracker>();
    camera = Make("camera").AddComponent<FollowCamera>();
    camera->SetEnabled(false);
    scene->EndBuild();
    // 0.4 is neither the start of the path nor the 0.03 used for a new path, so a kept place can't
    // be mistaken for a reset one.
    follower->SetPercent(0.4);

    init = MakeTask<PelkaInitAction>(host);
    init->acceleration = accelerator;
    init->followCam = camera;
    init->onPlayStarted.Add(missions, &MissionSystem::StartTrackingMissions);
    init->pelkaRbody = body;
    init->pelkaSpliner = follower;
    // The target path is looked up on the host's blackboard instead of being set on the task. A
    // test supplies it by writing the key before the run; while the key is unset the task has no
    // target.
    init->targetSplineComputer.BindTo(host->blackboard(), "nextSpline");
  }

  PelkaData data;
  SplineComputer* ridden = nullptr;
  SplineComputer* next = nullptr;
  SplineFollower* follower = nullptr;
  Rigidbody* body = nullptr;
  Accelerator* accelerator = nullptr;
  MissionSystem* missions = nullptr;
  FollowCamera* camera = nullptr;
  BehaviourGraphHost* host = nullptr;
  PelkaInitAction* init = nullptr;
};

TEST_F(PelkaInitActionTest, WithoutATargetPathTheRiderKeepsHerPlace) {
  RunOnce(*host);
  EXPECT_EQ(follower->spline(), ridden);
  EXPECT_DOUBLE_EQ(follower->GetPercent(), 0.4);
  EXPECT_TRUE(follower->enabled());
  EXPECT_TRUE(follower->follow);
  EXPECT_FALSE(body->isKinematic());
  EXPECT_TRUE(camera->enabled());
  // The camera follows the object that carries the body, which is the rider, though no test gave
  // it a target.
  EXPECT_TRUE(camera->HasTarget(&body->transform()));
  EXPECT_TRUE(accelerator->isChangingSpeed);
  EXPECT_FLOAT_EQ(accelerator->targetSpeed, 11);
  EXPECT_FLOAT_EQ(accelerator->accelerationTime, 1);
  EXPECT_EQ(missions->activeTrackers.size(), 1u);
  // RunOnce gives a single tick, so the task has to finish in the tick it starts in.
  EXPECT_FALSE(host->isRunning()) << "finished";
}

TEST_F(PelkaInitActionTest, TargetPathPlacesTheRiderJustPastItsStartAndIsUsedUp) {
  host->blackboard().Set("nextSpline", next);
  RunOnce(*host);
  EXPECT_EQ(follower->spline(), next);
  EXPECT_DOUBLE_EQ(follower->GetPercent(), 0.03);
  // The key is cleared once used. Otherwise a later start would put the rider back at 0.03 of the
  // same path.
  EXPECT_EQ(host->blackboard().Get<SplineComputer*>("nextSpline"), nullptr);

  // Moving her to 0.5 makes the second run tell: with the key now empty she must stay there, not
  // return to 0.03.
  follower->SetPercent(0.5);
  RunOnce(*host);
  EXPECT_EQ(follower->spline(), next) << "the next start keeps the present path";
  EXPECT_DOUBLE_EQ(follower->GetPercent(), 0.5);
}

TEST_F(PelkaInitActionTest, RunningTwiceAddsTheCameraTargetOnce) {
  RunOnce(*host);
  // Only a second start of tracking collects a counter added after the first.
  missions->gameObject().AddComponent<StatTracker>();
  RunOnce(*host);
  EXPECT_EQ(camera->targetCount(), 1u);
  // Two trackers prove that the second run did its work, so the single camera target above comes
  // from a check for an existing target and not from a run that never happened.
  EXPECT_EQ(missions->activeTrackers.size(), 2u);
}

TEST_F(PelkaInitActionTest, MissingParametersAreSkipped) {
  init->followCam = nullptr;
  // Removes the one listener added in the constructor, so the event is raised with nobody to hear
  // it and no tracker becomes active.
  init->onPlayStarted.Remove(missions, &MissionSystem::StartTrackingMissions);
  init->acceleration = nullptr;
  RunOnce(*host);
  EXPECT_TRUE(follower->follow);
  EXPECT_FALSE(body->isKinematic());
  // Still off from the constructor: with no camera given, the task doesn't go looking for one,
  // while the follower and the body are handled as usual.
  EXPECT_FALSE(camera->enabled());
  EXPECT_TRUE(missions->activeTrackers.empty());
}

class PelkaResetTest : public RunFixture {
 protected:
  PelkaResetTest() {
    scene->BeginBuild();
    GameObject& rider = Make("pelka");
    combo = rider.AddComponent<ComboTracker>();
    combo->isActive = false;
    accelerator = rider.AddComponent<Accelerator>();
    accelerator->SetEnabled(false);
    // The animated object is a child of the rider, so the two have different transforms and the
    // tests can tell which one the camera follows.
    GameObject& visual = Make("visual", &rider);
    animator = visual.AddComponent<Animator>();
    bridge = visual.AddComponent<PelkaAnimatorController>();
    camera = Make("camera").AddComponent<FollowCamera>();
    speedLines = Make("speedLines").AddComponent<ShapeRenderer>();
    speedLines->SetEnabled(false);
    scene->EndBuild();

    reset = MakeTask<PelkaReset>(host);
    reset->pelkaAnimator = bridge;
    reset->comboTracker = combo;
    reset->accelerator = accelerator;
    reset->speedlinesSpr = speedLines;
    // Counts the messages as they arrive and checks that they carry no sender, since the task
    // publishes on behalf of no object.
    engine.messageBus().Listen(PelkaConstants::REVERT_OFFSET, this, [this](const Message& m) {
      ++revertOffsets;
      EXPECT_EQ(m.sender, nullptr);
    });
  }

  ComboTracker* combo = nullptr;
  Accelerator* accelerator = nullptr;
  Animator* animator = nullptr;
  PelkaAnimatorController* bridge = nullptr;
  FollowCamera* camera = nullptr;
  ShapeRenderer* speedLines = nullptr;
  BehaviourGraphHost* host = nullptr;
  PelkaReset* reset = nullptr;
  int revertOffsets = 0;
};

TEST_F(PelkaResetTest, PutsTheRiderBackInHerRidingState) {
  RunOnce(*host);
  EXPECT_EQ(animator->TriggerCount(Animator::StringToHash("isReset")), 1);
  EXPECT_TRUE(combo->isActive);
  EXPECT_TRUE(accelerator->enabled());
  // Nothing in the fixture hands the camera to the task, yet the rider must become its target. The
  // combo tracker stands for the rider here because it sits on her object.
  EXPECT_TRUE(camera->HasTarget(&combo->transform()));
  EXPECT_EQ(revertOffsets, 1);
  EXPECT_TRUE(speedLines->enabled());
  EXPECT_FALSE(host->isRunning());
}

TEST_F(PelkaResetTest, CameraAlreadyOnTheAnimatedObjectGetsNoNewTarget) {
  // Gives the camera the child object as its target beforehand. That already counts as following
  // her, so adding the rider as well would make two targets.
  camera->AddTarget(&bridge->transform(), 1, 1, 0, {});
  RunOnce(*host);
  EXPECT_EQ(camera->targetCount(), 1u);
  EXPECT_FALSE(camera->HasTarget(&combo->transform()));
}

class RunTasksTest : public RunFixture {};

TEST_F(RunTasksTest, TimeScalerKeepsThePhysicsStepInProportion) {
  struct Case {
    float scale;
    float step;
  };
  // The step is the scale times 0.025: 0.5 gives 0.0125 and 0.2 gives 0.005. Scale 1 comes after
  // 0.5 on purpose: a step worked out from the current one would stay at 0.0125 instead of
  // returning to 0.025.
  const Case cases[] = {{0.5f, 0.0125f}, {1, 0.025f}, {0.2f, 0.005f}};
  BehaviourGraphHost* host = nullptr;
  auto* task = MakeTask<TimeScalerAction>(host);
  for (const Case& c : cases) {
    task->timeScale = c.scale;
    RunOnce(*host);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), c.scale);
    EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime, c.step);
  }
}

TEST_F(RunTasksTest, PauseButtonsLeaveThePhysicsStepAlone) {
  auto* handler = Make("pause").AddComponent<TimeScaleHandler>();
  // This is the step that belongs to half speed. It must outlast both buttons, so a pause during
  // slow motion doesn't bring back the full step.
  engine.time().fixedDeltaTime = 0.0125f;
  handler->SetTimeScaleTo0();
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 0);
  handler->SetTimeScaleTo1();
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1);
  EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime, 0.0125f);
}

TEST_F(RunTasksTest, PreGameSetupAsksForTheFirstSegment) {
  int asked = 0;
  engine.messageBus().Listen(PelkaConstants::SPAWN_SEGMENT, this, [&asked](const Message& m) {
    ++asked;
    EXPECT_EQ(m.sender, nullptr);
  });
  BehaviourGraphHost* host = nullptr;
  MakeTask<PreGameSetup>(host);
  RunOnce(*host);
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(host->isRunning());
}

TEST_F(RunTasksTest, LandedHandsTheRiderBackToTheFollower) {
  auto* follower = Make("pelka").AddComponent<SplineFollower>();
  follower->follow = false;
  BehaviourGraphHost* host = nullptr;
  MakeTask<PelkaLanded>(host)->splineFollower = follower;
  RunOnce(*host);
  EXPECT_TRUE(follower->follow);
}

TEST_F(RunTasksTest, ResetActionStoresTheCoinsAndResetsContinuePrices) {
  WorldVariable* coins = engine.worldVariables().Add({.name = "coins"});
  ASSERT_NE(coins, nullptr);
  // The store starts with a different amount, so 42 can only have come from the world variable.
  coins->SetDirect(42);
  engine.store().SetFunds("Coins", 5);
  BraceUI::ContinueManager* continues = BraceUI::ContinueManager::Instance();
  ASSERT_NE(continues, nullptr);
  continues->Continue();
  continues->Continue();

  BehaviourGraphHost* host = nullptr;
  MakeTask<ResetAction>(host);
  RunOnce(*host);
  EXPECT_EQ(engine.store().GetFunds("coins"), 42);
  EXPECT_EQ(continues->continueCount, 0);
  EXPECT_FALSE(host->isRunning());
}

TEST_F(RunTasksTest, ResetActionWithoutACoinsVariableLeavesTheFunds) {
  // No world variable is added in this test. The task must then skip the copy; writing a default
  // of 0 would wipe out the 7.
  engine.store().SetFunds("coins", 7);
  BehaviourGraphHost* host = nullptr;
  MakeTask<ResetAction>(host);
  RunOnce(*host);
  EXPECT_EQ(engine.store().GetFunds("coins"), 7);
}

// A listener of the run scene, counted from outside because its scene goes away.
class BusListener : public Component {
 public:
  // Must be set before the first message arrives, because Hear writes through it without a check.
  int* heard = nullptr;
  void Awake() override { engine().messageBus().Listen(PelkaConstants::SPAWN_SEGMENT, this, &BusListener::Hear); }
  void OnDestroy() override {
    engine().messageBus().StopListening(PelkaConstants::SPAWN_SEGMENT, this, &BusListener::Hear);
  }
  void Hear(const Message&) { ++*heard; }
};

TEST_F(RunTasksTest, TempResetReloadsTheRunWithACleanBus) {
  std::vector<int> heard;
  // The listeners keep pointers to elements of this vector. Reserving room up front keeps
  // push_back from moving them; the test needs two elements, one for each load.
  heard.reserve(4);
  TempReset* task = nullptr;
  BehaviourGraphHost* host = nullptr;
  // Runs on each load of the scene: it adds a fresh counter and points host and task at the new
  // objects, so the counter's index tells which load heard a message.
  engine.scenes().Register(TempReset::GAME_SCENE, [&](Scene& s) {
    heard.push_back(0);
    s.CreateObject("listener").AddComponent<BusListener>()->heard = &heard.back();
    host = s.CreateObject("graph").AddComponent<BehaviourGraphHost>();
    // The graph must wait for RunOnce. If it started with its scene, each load would run the task
    // and ask for the next load.
    host->startOnEnable = false;
    host->SetGraph(GraphBuilder::ActionInto<TempReset>(task));
  });
  engine.scenes().LoadSceneNow(TempReset::GAME_SCENE);
  MessageBus& bus = engine.messageBus();
  // Held back for 0.05 s, about three frames, so it is still pending when the task runs. The ten
  // frames below would deliver it if the reset left it in the queue.
  bus.Publish(PelkaConstants::SPAWN_SEGMENT, nullptr, {}, 0.05f);
  RunOnce(*host);
  // Sent before any frame has passed, so the silence has to come from the task clearing the bus at
  // once, not from the old listener being destroyed later.
  bus.Publish(PelkaConstants::SPAWN_SEGMENT);
  EXPECT_EQ(heard[0], 0) << "the old scene hears nothing once the task ran";
  Steps(10);
  ASSERT_EQ(heard.size(), 2u) << "the scene was loaded again";
  EXPECT_EQ(heard[1], 0) << "messages pending before the reset are gone";
  // Shows that the new listener does hear, so the 0 just checked means a dropped message and not a
  // deaf bus.
  bus.Publish(PelkaConstants::SPAWN_SEGMENT);
  EXPECT_EQ(heard[0], 0);
  EXPECT_EQ(heard[1], 1);
}

}  // namespace
