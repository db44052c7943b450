/*
 * Builds small behaviour graphs, runs them on a host in a real engine with one empty scene, and
 * checks which tasks ran, in which frame they ended and what the host reported. The helper tasks
 * write to a log owned by the fixture, while a callback on the host collects the result of each
 * finished graph. Time moves only when a test steps the engine, 1/60 of a second a frame, so a
 * test can tell what happens within a call from what waits for the next tick.
 */
#include "platform/flow/behaviour_graph.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"

namespace {

using G = GraphBuilder;

// Runs every frame until told to end; records its life.
struct Probe : ActionTask {
  Probe(std::vector<std::string>* log, std::string tag) : log(log), tag(std::move(tag)) {}
  std::vector<std::string>* log;
  std::string tag;
  int updates = 0;
  void OnExecute() override { log->push_back(tag + ".execute"); }
  void OnUpdate() override { ++updates; }
  // The suffix tells a task that was cut short, by its parent or by StopGraph, from one that ended
  // through EndAction, whatever result it ended with.
  void OnStop() override { log->push_back(tag + (wasInterrupted() ? ".interrupted" : ".stop")); }
};

// Ends at once with a fixed result.
struct Result : ActionTask {
  Result(std::vector<std::string>* log, std::string tag, bool ok) : log(log), tag(std::move(tag)), ok(ok) {}
  std::vector<std::string>* log;
  std::string tag;
  bool ok;
  // Ending inside OnExecute lets the parent go on to its next child in the same frame; the
  // sequence and selector test relies on this when it runs three children in one frame.
  void OnExecute() override {
    log->push_back(tag);
    EndAction(ok);
  }
};

// Adds one to a bound counter and copies it into a second parameter.
struct Count : ActionTask {
  BBParameter<int> counter;
  BBParameter<int> copy;
  void OnExecute() override {
    // The write goes through the parameter, so a bound one changes the blackboard. The next line
    // reads it back, and both variables end at the new value.
    counter.SetValue(counter.value() + 1);
    copy.SetValue(counter.value());
    EndAction(true);
  }
};

// Becomes true on the second "HIT" event, like an event counter.
struct TwoHits : ConditionTask {
  int seen = 0;
  // Counts from zero each time the condition is enabled, so hits from an earlier wait are not
  // carried over.
  void OnEnable() override { seen = 0; }
  void OnGraphEvent(std::string_view e) override {
    // The name is tested first, so other events leave the count alone. Comparing with exactly 2
    // reports once; a third hit raises the count to 3 and reports nothing.
    if (e == "HIT" && ++seen == 2) ReportTrue();
  }
};

class BehaviourGraphTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.scenes().Register("Game", [](Scene&) {});
    scene = &engine.scenes().LoadSceneNow("Game");
  }

  // All hosts of a test report into the same results list, so a test with several hosts has to
  // clear it between cases or count its entries.
  BehaviourGraphHost& MakeHost(GraphNodePtr root, const std::string& name = "Graph") {
    auto* host = scene->CreateObject(name).AddComponent<BehaviourGraphHost>();
    host->SetGraph(std::move(root));
    host->onGraphFinished.Add([this](bool ok) { results.push_back(ok); });
    return *host;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1 / 60.f);
  }

  // Before the engine: tasks still write to them while the engine tears the scene down.
  std::vector<std::string> log;
  std::vector<bool> results;
  Engine engine;
  Scene* scene = nullptr;
};

TEST_F(BehaviourGraphTest, WaitingOnAnEventKeepsRunningUntilItArrives) {
  BehaviourGraphHost& host = MakeHost(G::Sequence(G::WaitEvent("OnDeath"), G::Do([this] { log.push_back("dead"); })));
  Frames(10);
  EXPECT_TRUE(host.isRunning());
  // Neither a shortened name nor one in another case may match: event names are compared whole and
  // case by case.
  host.SendEvent("OnDeat");
  host.SendEvent("ondeath");
  Frames(2);
  EXPECT_TRUE(host.isRunning());

  host.SendEvent("OnDeath");
  Frames(1);
  EXPECT_FALSE(host.isRunning());
  EXPECT_EQ(log, std::vector<std::string>{"dead"});
  EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(BehaviourGraphTest, SequenceAndSelectorStopAtTheDecidingChild) {
  struct Case {
    bool selector;
    std::vector<bool> outcomes;
    std::vector<std::string> ran;
    bool result;
  };
  // A sequence stops at its first failure and a selector at its first success, so {true, false,
  // true} in a sequence runs "0" and "1" and never reaches "2". When no child decides, all of them
  // run and the result is the other one: success for a sequence, failure for a selector.
  const std::vector<Case> cases{
      {false, {true, true, true}, {"0", "1", "2"}, true},
      {false, {true, false, true}, {"0", "1"}, false},
      {true, {false, true, false}, {"0", "1"}, true},
      {true, {false, false, false}, {"0", "1", "2"}, false},
  };
  for (size_t c = 0; c < cases.size(); ++c) {
    log.clear();
    results.clear();
    std::vector<GraphNodePtr> children;
    for (size_t i = 0; i < cases[c].outcomes.size(); ++i)
      children.push_back(G::Action<Result>(&log, std::to_string(i), cases[c].outcomes[i]));
    GraphNodePtr root = cases[c].selector ? G::SelectorOf(std::move(children)) : G::SequenceOf(std::move(children));
    BehaviourGraphHost& host = MakeHost(std::move(root), "g" + std::to_string(c));
    Frames(1);
    EXPECT_EQ(log, cases[c].ran) << "case " << c;
    EXPECT_EQ(results, std::vector<bool>{cases[c].result}) << "case " << c;
    host.gameObject().SetActive(false);
  }
}

TEST_F(BehaviourGraphTest, ParallelInterruptsTheTaskThatNeverEnds) {
  auto riding = std::make_unique<Probe>(&log, "slope");
  // Taken before the move, since the graph owns the task afterwards. The pointer is good only
  // while that graph exists.
  Probe* slope = riding.get();
  MakeHost(G::UntilEvent("OnDeath", G::Action(std::move(riding))));
  Frames(5);
  // The task is updated in the frame it starts in as well, so five frames give five updates and
  // not four.
  EXPECT_EQ(slope->updates, 5);
  EXPECT_EQ(log, std::vector<std::string>{"slope.execute"});

  BehaviourGraphHost::BroadcastEvent("OnDeath");
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"slope.execute", "slope.interrupted"}));
  EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(BehaviourGraphTest, ParallelPolicies) {
  struct Case {
    ParallelPolicy policy;
    bool first, second;
    bool result;
  };
  // In each row the first child's outcome leaves its policy undecided, so the result hangs on the
  // child that ends later. A host that reported after the first child would get the second and
  // third rows wrong.
  const std::vector<Case> cases{
      {ParallelPolicy::FirstFailure, true, true, true},
      {ParallelPolicy::FirstFailure, true, false, false},
      {ParallelPolicy::FirstSuccess, false, true, true},
      {ParallelPolicy::FirstSuccess, false, false, false},
  };
  for (size_t c = 0; c < cases.size(); ++c) {
    results.clear();
    // The second child ends a frame later, so the policy has to wait for it or not.
    BehaviourGraphHost& host =
        MakeHost(G::Parallel(cases[c].policy, G::Action<Result>(&log, "a", cases[c].first),
                             G::Sequence(G::WaitSeconds(0.01f), G::Action<Result>(&log, "b", cases[c].second))),
                 "p" + std::to_string(c));
    Frames(3);
    EXPECT_EQ(results, std::vector<bool>{cases[c].result}) << "case " << c;
    host.gameObject().SetActive(false);
  }
}

TEST_F(BehaviourGraphTest, ActionEndedFromACallbackFinishesAtTheNextTick) {
  auto task = std::make_unique<Probe>(&log, "tween");
  Probe* tween = task.get();
  BehaviourGraphHost& host = MakeHost(G::Action(std::move(task)));
  Frames(2);
  // Called outside a tick, this only records the end. The host acts on it in the next frame, so it
  // still runs on the line below, and OnStop and the result come with that frame.
  tween->EndAction(false);
  EXPECT_TRUE(host.isRunning());
  Frames(1);
  EXPECT_FALSE(host.isRunning());
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_EQ(log, (std::vector<std::string>{"tween.execute", "tween.stop"}));
}

TEST_F(BehaviourGraphTest, BoundParametersReadAndWriteTheBlackboard) {
  // ActionInto sets this pointer to the task it builds. The parameters have to be bound before the
  // first frame, because that is when the task executes.
  Count* count = nullptr;
  BehaviourGraphHost& host = MakeHost(G::ActionInto(count));
  host.blackboard().Set("coins", 41);
  count->counter.BindTo(host.blackboard(), "coins");
  count->copy.BindTo(host.blackboard(), "copied");  // missing: created by the write
  Frames(1);
  EXPECT_EQ(host.blackboard().Get<int>("coins"), 42);
  EXPECT_EQ(host.blackboard().Get<int>("copied"), 42);

  // Unbound, the parameter is its literal.
  BBParameter<int> literal = 7;
  EXPECT_EQ(literal.value(), 7);
  // Bound to a variable of another type it reads the default and the variable stays as it was.
  host.blackboard().Set("label", "text");
  BBParameter<int> wrong;
  wrong.BindTo(host.blackboard(), "label");
  EXPECT_EQ(wrong.value(), 0);
  // A type mismatch counts as missing, which tells this default 0 from a variable that really
  // holds 0.
  EXPECT_TRUE(wrong.isMissing());
  EXPECT_EQ(host.blackboard().Get<std::string>("label"), "text");
}

TEST_F(BehaviourGraphTest, BlackboardHoldsTheGameTypes) {
  Blackboard board;
  GameObject& seg = scene->CreateObject("Segment");
  board.Set("flag", true);
  board.Set("speed", 2.5);  // stored as float
  board.Set("segment", &seg);
  // The cast gives the null pointer a type, and the board keeps that type: the variable is found
  // as a SplineComputer pointer although it points to nothing.
  board.Set("nextSpline", static_cast<SplineComputer*>(nullptr));
  board.Set("spawnedSegmentsTransform", GameObjectList{&seg});
  EXPECT_TRUE(board.Get<bool>("flag"));
  EXPECT_FLOAT_EQ(board.Get<float>("speed"), 2.5f);
  EXPECT_EQ(board.Get<GameObject*>("segment"), &seg);
  EXPECT_TRUE(board.HasOfType<SplineComputer*>("nextSpline"));
  EXPECT_EQ(board.Get<GameObjectList>("spawnedSegmentsTransform").size(), 1u);
}

TEST_F(BehaviourGraphTest, ConditionMadeTrueByEventsReleasesTheWait) {
  BehaviourGraphHost& host = MakeHost(G::WaitUntil<TwoHits>());
  // The wait has to be under way before the first hit, since enabling the condition resets its
  // count.
  Frames(1);
  host.SendEvent("HIT");
  Frames(1);
  EXPECT_TRUE(host.isRunning());
  host.SendEvent("HIT");
  Frames(1);
  EXPECT_FALSE(host.isRunning());
}

TEST_F(BehaviourGraphTest, RepeatRunsItsChildThatManyTimesOnePerFrame) {
  int runs = 0;
  MakeHost(G::Repeat(3, G::Do([&runs] { ++runs; })));
  Frames(1);
  EXPECT_EQ(runs, 1);
  // Only two of these five frames run the child. The graph then ends, and it reports once for the
  // whole repeat, not once per run.
  Frames(5);
  EXPECT_EQ(runs, 3);
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(BehaviourGraphTest, RepeatingHostStartsOverAndStopRaisesNoResult) {
  int runs = 0;
  BehaviourGraphHost& host = MakeHost(G::Do([&runs] { ++runs; }));
  // A repeating host makes one pass per frame even when the graph ends at once, and each pass
  // reports its own result.
  host.repeat = true;
  Frames(3);
  EXPECT_EQ(runs, 3);
  EXPECT_EQ(results.size(), 3u);

  auto task = std::make_unique<Probe>(&log, "long");
  host.repeat = false;
  host.SetGraph(G::Action(std::move(task)));
  Frames(1);
  results.clear();
  // The running task is interrupted inside this call; no frame passes before the log is read.
  host.StopGraph();
  EXPECT_FALSE(host.isRunning());
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(log.back(), "long.interrupted");
}

TEST_F(BehaviourGraphTest, BroadcastSkipsDisabledHosts) {
  BehaviourGraphHost& a = MakeHost(G::WaitEvent("GO"), "a");
  BehaviourGraphHost& b = MakeHost(G::WaitEvent("GO"), "b");
  Frames(1);
  // Both hosts wait for the same event, so the single result below can come only from the enabled
  // one.
  b.SetEnabled(false);
  BehaviourGraphHost::BroadcastEvent("GO");
  Frames(1);
  EXPECT_FALSE(a.isRunning());
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(BehaviourGraphTest, WaitSecondsCountsGameTime) {
  BehaviourGraphHost& host = MakeHost(G::WaitSeconds(0.5f));
  // At time scale 0 sixty frames add nothing to the wait. Afterwards 29 frames make 29/60 = 0.483
  // s, short of 0.5, and three more make 0.533 s; frame 30 itself is not checked, as rounding
  // could tip it either way.
  engine.time().SetTimeScale(0);
  Frames(60);
  EXPECT_TRUE(host.isRunning());
  engine.time().SetTimeScale(1);
  Frames(29);
  EXPECT_TRUE(host.isRunning());
  Frames(3);
  EXPECT_FALSE(host.isRunning());
}

}  // namespace
