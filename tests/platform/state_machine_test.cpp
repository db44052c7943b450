/*
 * Runs scripted states through StateMachineHost and checks which state ends up active and in what
 * order the actions were entered and left. The fixture loads an empty scene, MakeMachine hangs a
 * machine on a new object there, and each test adds its states before the machine starts. The
 * start comes either from an engine frame or from StartMachine, and the first state added is the
 * one entered. Step actions write to the fixture's shared log, which shows the order of calls that
 * the active state's name alone cannot.
 */
#include "platform/flow/state_machine.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"

namespace {

// Finishes after `frames` updates (0: on entering; negative: never), logging its calls.
struct Step : StateAction {
  Step(std::vector<std::string>* log, std::string tag, int frames) : log(log), tag(std::move(tag)), frames(frames) {}
  std::vector<std::string>* log;
  std::string tag;
  int frames;
  int left = 0;
  std::string sendOnEnter;
  void OnEnter() override {
    log->push_back(tag + ".enter");
    // The event goes out before Finish, so with `frames` 0 one OnEnter offers both an event and a
    // finish, in that order. QueuedEventBeatsTheFinishOfTheStateItLeft depends on it.
    if (!sendOnEnter.empty()) SendEvent(sendOnEnter);
    left = frames;
    if (frames == 0) Finish();
  }
  void OnUpdate() override {
    // The `left > 0` test leaves a negative count alone and keeps an action that has finished from
    // calling Finish again on later updates.
    if (left > 0 && --left == 0) Finish();
  }
  void OnExit() override { log->push_back(tag + ".exit"); }
};

// Copies a bound string variable into another on entering, then finishes.
struct CopyText : StateAction {
  FsmVar<std::string> from;
  FsmVar<std::string> to;
  void OnEnter() override {
    to.SetValue(from.value() + "!");
    Finish();
  }
};

class StateMachineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.scenes().Register("Menu", [](Scene&) {});
    scene = &engine.scenes().LoadSceneNow("Menu");
  }

  // States are added after; the machine starts in the first frame.
  StateMachineHost& MakeMachine(const std::string& name = "Fsm") {
    auto* m = scene->CreateObject(name).AddComponent<StateMachineHost>();
    m->fsmName = name;
    return *m;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1 / 60.f);
  }

  std::vector<std::string> log;  // outlives the engine's teardown
  Engine engine;
  Scene* scene = nullptr;
};

TEST_F(StateMachineTest, LeavesOnFinishedOnlyWhenEveryActionHasFinished) {
  StateMachineHost& fsm = MakeMachine();
  FsmState& show = fsm.AddState("Show");
  show.AddAction<Step>(&log, "now", 0);
  // The count goes 3, 2, 1, 0 over three frames, so FINISHED can fire in the third at the
  // earliest. "now" is done on entering, yet its exit is logged only when the whole state is left.
  show.AddAction<Step>(&log, "later", 3);
  show.AddTransition("FINISHED", "Done");
  fsm.AddState("Done");

  Frames(1);  // starts, and the first update
  EXPECT_EQ(fsm.activeStateName(), "Show");
  Frames(1);
  EXPECT_EQ(fsm.activeStateName(), "Show");
  Frames(1);
  EXPECT_EQ(fsm.activeStateName(), "Done");
  EXPECT_EQ(log, (std::vector<std::string>{"now.enter", "later.enter", "now.exit", "later.exit"}));
}

TEST_F(StateMachineTest, AnActionThatNeverFinishesKeepsTheState) {
  StateMachineHost& fsm = MakeMachine();
  FsmState& wait = fsm.AddState("Wait");
  wait.AddAction<Step>(&log, "quick", 0);
  wait.AddAction<Step>(&log, "forever", -1);
  wait.AddTransition("FINISHED", "Done");
  wait.AddTransition("SKIP", "Done");
  fsm.AddState("Done");

  Frames(30);
  EXPECT_EQ(fsm.activeStateName(), "Wait");
  // An event sent from outside takes its transition before SendEvent returns, so the new state can
  // be checked without another frame.
  fsm.SendEvent("SKIP");
  EXPECT_EQ(fsm.activeStateName(), "Done");
}

TEST_F(StateMachineTest, EventsSentWhileEnteringWaitUntilTheStateHasEntered) {
  StateMachineHost& fsm = MakeMachine();
  FsmState& a = fsm.AddState("A");
  // GO is sent while a2 has not been entered yet. The log must show a2.enter before a1.exit: had
  // the transition run at once, a2 would have been skipped or entered too late.
  a.AddAction<Step>(&log, "a1", -1).sendOnEnter = "GO";
  a.AddAction<Step>(&log, "a2", -1);
  a.AddTransition("GO", "B");
  fsm.AddState("B").AddAction<Step>(&log, "b", -1);

  fsm.StartMachine();
  EXPECT_EQ(fsm.activeStateName(), "B");
  EXPECT_EQ(log, (std::vector<std::string>{"a1.enter", "a2.enter", "a1.exit", "a2.exit", "b.enter"}));
}

TEST_F(StateMachineTest, QueuedEventBeatsTheFinishOfTheStateItLeft) {
  StateMachineHost& fsm = MakeMachine();
  FsmState& a = fsm.AddState("A");
  // GO and the finish both come from the same OnEnter. Ending in C would mean the finish had
  // overtaken the queued event.
  a.AddAction<Step>(&log, "a", 0).sendOnEnter = "GO";
  a.AddTransition("GO", "B");
  a.AddTransition("FINISHED", "C");
  fsm.AddState("B").AddAction<Step>(&log, "b", -1);
  fsm.AddState("C");
  fsm.StartMachine();
  EXPECT_EQ(fsm.activeStateName(), "B");
}

TEST_F(StateMachineTest, SetStateByNameAndUnknownNamesAreIgnored) {
  StateMachineHost& fsm = MakeMachine();
  fsm.AddState("Idle");
  fsm.AddState("Shop").AddAction<Step>(&log, "shop", -1);
  Frames(1);
  fsm.SetState("Shop");
  EXPECT_EQ(fsm.activeStateName(), "Shop");
  LogCapture capture;
  fsm.SetState("Nowhere");
  EXPECT_EQ(fsm.activeStateName(), "Shop");
  EXPECT_TRUE(capture.Contains("Nowhere"));
}

TEST_F(StateMachineTest, GlobalTransitionAppliesWhereTheStateHasNone) {
  StateMachineHost& fsm = MakeMachine();
  fsm.AddState("Map").AddTransition("BACK", "Map");
  fsm.AddState("Paused");
  fsm.AddGlobalTransition("PAUSE", "Paused");
  // BACK is now known both to Map and globally. Map's own transition leads back to Map, so staying
  // there shows that the global one was passed over; PAUSE, which Map lacks, falls through to the
  // global list.
  fsm.AddGlobalTransition("BACK", "Paused");
  fsm.StartMachine();
  fsm.SendEvent("BACK");
  EXPECT_EQ(fsm.activeStateName(), "Map");
  fsm.SendEvent("PAUSE");
  EXPECT_EQ(fsm.activeStateName(), "Paused");
  fsm.SendEvent("UNKNOWN");
  EXPECT_EQ(fsm.activeStateName(), "Paused");
}

TEST_F(StateMachineTest, BroadcastReachesEveryEnabledMachine) {
  std::vector<StateMachineHost*> machines;
  for (const char* name : {"a", "b", "c"}) {
    StateMachineHost& m = MakeMachine(name);
    m.AddState("Idle").AddTransition("OPEN", "Open");
    m.AddState("Open");
    machines.push_back(&m);
  }
  // All three machines have to be started and in Idle before one is disabled, otherwise there
  // would be no active state for the event to leave.
  Frames(1);
  machines[2]->SetEnabled(false);
  StateMachineHost::Broadcast("OPEN");
  EXPECT_EQ(machines[0]->activeStateName(), "Open");
  EXPECT_EQ(machines[1]->activeStateName(), "Open");
  EXPECT_EQ(machines[2]->activeStateName(), "Idle");
}

TEST_F(StateMachineTest, EndlessFinishedLoopIsCutWithAnError) {
  StateMachineHost& fsm = MakeMachine();
  // Neither state has an action to wait for, so each finishes on entering and the two chase each
  // other within one StartMachine call. The call must still return, with exactly one error logged.
  fsm.AddState("Ping").AddTransition("FINISHED", "Pong");
  fsm.AddState("Pong").AddTransition("FINISHED", "Ping");
  LogCapture capture;
  fsm.StartMachine();
  EXPECT_EQ(capture.Count(Log::Level::Error), 1u);
}

TEST_F(StateMachineTest, ActionVariablesBindToTheMachine) {
  StateMachineHost& fsm = MakeMachine();
  CopyText& copy = fsm.AddState("Load").AddAction<CopyText>();
  fsm.variables().Set("storeString", "hello");
  // Both variables are bound before StartMachine because CopyText reads and writes them in
  // OnEnter. "shown" has no value until the action writes it.
  copy.from.BindTo(fsm.variables(), "storeString");
  copy.to.BindTo(fsm.variables(), "shown");
  fsm.StartMachine();
  EXPECT_EQ(fsm.variables().Get<std::string>("shown"), "hello!");

  fsm.variables().Set("stars", std::vector<int>{1, 0, 1});
  EXPECT_EQ(fsm.variables().Get<std::vector<int>>("stars").size(), 3u);
}

}  // namespace
