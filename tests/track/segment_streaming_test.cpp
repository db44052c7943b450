// Segment streaming: laying segments at the end of the chain, requesting them
// on entry, removing the oldest, and laying the tutorial's series, on small
// hand-made templates.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/pelka_constants.h"
#include "platform/flow/behaviour_graph.h"
#include "platform/flow/blackboard.h"
#include "platform/flow/graph_builder.h"
#include "platform/spline/spline_computer.h"
#include "platform/spline/spline_node.h"
#include "platform/spline/spline_point.h"
#include "run/node_connections_handler.h"
#include "track/segment_controller.h"
#include "track/segment_despawner.h"
#include "track/segment_spawner.h"
#include "track/spawn_segment_action.h"
#include "track/track_variables.h"
#include "track_fixture.h"

namespace {

// Recipe for one template. A splineYOffset of 0 leaves the height of the first point to be
// measured when the segment is laid (Flat ends up with 1), while another value is used as given,
// as with 0.25 in Offset.
struct SegmentShape {
  std::vector<Vec2> points;
  std::vector<Vec2> gapPoints;  // the path after a gap, in the root's space; empty: no gap
  float splineYOffset = 0;
};

SplineComputer& AddPath(GameObject& o, const std::vector<Vec2>& points) {
  std::vector<SplinePoint> pts;
  for (Vec2 p : points) pts.emplace_back(Vec3{p.x, p.y, 0});
  auto* path = o.AddComponent<SplineComputer>();
  path->SetPoints(pts, SplineComputer::Space::Local);
  return *path;
}

// A junction at the end of `endPath`, its first connection being that path.
void AddEndNode(GameObject& root, SplineComputer& endPath, Vec2 at) {
  GameObject& end = root.scene().CreateObject("EndNode", &root);
  end.transform().SetLocalPosition({at.x, at.y, 0});
  auto* node = end.AddComponent<SplineNode>();
  end.AddComponent<NodeConnectionsHandler>()->node = node;
  // This own connection stays when the way onward is cut, which is why a removed segment's
  // junction is expected to count 1.
  node->AddConnection(&endPath, endPath.pointCount() - 1);
}

void BuildSegment(GameObject& root, const SegmentShape& shape) {
  SplineComputer* end = nullptr;
  // The gap path is created before the end node so that it becomes the root's child 0, where
  // EndPathOf looks for it.
  if (!shape.gapPoints.empty()) end = &AddPath(root.scene().CreateObject("GapPath", &root), shape.gapPoints);
  SplineComputer& path = AddPath(root, shape.points);
  auto* controller = root.AddComponent<SegmentController>();
  controller->isWithGap = end != nullptr;
  controller->splineYOffset = shape.splineYOffset;
  AddEndNode(root, end ? *end : path, end ? shape.gapPoints.back() : shape.points.back());
}

bool Near(Vec3 a, Vec3 b) { return Vec3::Distance(a, b) < 1e-3f; }

class SegmentStreamingTest : public TrackFixture {
 protected:
  // Reaching this length starts a removal, so a chain at rest settles at LIMIT - 1, that is 2.
  static constexpr int LIMIT = 3;

  SegmentStreamingTest() {
    // Flat, Climb and Offset begin 1 above their root, so the root has to be laid lower than the
    // joint; Gap begins at its root's height and leaves x from 8 to 12 without a path.
    Template("Flat", {{{0, 1}, {10, 1}, {20, 1}}});
    Template("Climb", {{{0, 1}, {10, 3}, {16, 5}}});
    Template("Offset", {{{0, 1}, {12, 1}}, {}, 0.25f});
    Template("Gap", {{{0, 0}, {8, 0}}, {{12, -1}, {24, -1}}});
    scene->BeginBuild();
    Pool();
    GameObject& initial = Make("InitialTerrain");
    initialPath = &AddPath(initial, {{-10, 0}, {0, 0}, {10, 2}});
    auto* controller = initial.AddComponent<SegmentController>();
    controller->initialTerrain = true;
    AddEndNode(initial, *initialPath, {10, 2});
    initialJunction = initial.GetComponentInChildren<NodeConnectionsHandler>();
    GameObject& track = Make("Track");
    spawner = track.AddComponent<SegmentSpawner>();
    spawner->blackboard = &board;
    despawner = track.AddComponent<SegmentDespawner>();
    despawner->blackboard = &board;
    despawner->segmentCountLimit = LIMIT;
    board.Set(TrackVariables::SEGMENT_PREFABS, std::vector<std::string>{"Flat"});
    // SpawnSpecificSegmenet takes an index into this list: 0 Flat, 1 Climb, 2 Gap, 3 Offset.
    // Reordering it breaks the tests that pass such an index.
    board.Set(TrackVariables::TUTORIAL_SEGMENTS, std::vector<std::string>{"Flat", "Climb", "Gap", "Offset"});
    board.Set(TrackVariables::DEFAULT_SPLINE_TRANSFORM, &initial);
    board.Set(TrackVariables::DEFAULT_SPLINE_COMPUTER, initialPath);
    board.Set(TrackVariables::DEFAULT_NODE_CONNECTIONS_HANDLER, initialJunction);
    board.Set(TrackVariables::SPAWNED_SEGMENTS, GameObjectList{});
    scene->EndBuild();
    Steps(1);
    // Recording starts after the setup, so requests counts just what the test causes. The pointer
    // stays good while further recordings are added, because a deque does not move its elements on
    // emplace_back.
    requests = &Record(PelkaConstants::SPAWN_SEGMENT);
  }

  void Template(const std::string& name, SegmentShape shape) {
    Pool().RegisterTemplate(name, ObjectPool::RootBuilder([shape](GameObject& root) { BuildSegment(root, shape); }));
  }
  // The spawner keeps the list's length apart from the list, so both are set together, and the
  // size is read before names is moved away.
  void Prefabs(std::vector<std::string> names) {
    spawner->segmentPrefabsCount = static_cast<int>(names.size());
    board.Set(TrackVariables::SEGMENT_PREFABS, std::move(names));
  }

  void Request() { engine.messageBus().Publish(PelkaConstants::SPAWN_SEGMENT); }
  // The live list on the blackboard, oldest segment first, not a copy: clearing it changes what
  // the spawner and despawner work on.
  GameObjectList& Chain() { return board.Find<GameObjectList>(TrackVariables::SPAWNED_SEGMENTS)->value; }
  static SplineComputer& PathOf(GameObject* segment) { return *segment->GetComponent<SplineComputer>(); }
  static SplineComputer& EndPathOf(GameObject* segment) {
    auto* controller = segment->GetComponent<SegmentController>();
    return controller->isWithGap ? *segment->transform().GetChild(0)->gameObject().GetComponent<SplineComputer>()
                                 : PathOf(segment);
  }
  static Vec3 Start(SplineComputer& path) { return path.GetPoint(0).position; }
  static Vec3 End(SplineComputer& path) { return path.GetPoint(path.pointCount() - 1).position; }
  // The rider rides into the newest segment, which asks for the next.
  void EnterNewest() { Chain().back()->GetComponent<SegmentController>()->OnPlayerEnteredSegment(); }

  Blackboard board;
  SplineComputer* initialPath = nullptr;
  NodeConnectionsHandler* initialJunction = nullptr;
  SegmentSpawner* spawner = nullptr;
  SegmentDespawner* despawner = nullptr;
  std::vector<Received>* requests = nullptr;
};

TEST_F(SegmentStreamingTest, EachSegmentStartsWhereTheChainEndedAndIsJoinedThere) {
  Prefabs({"Flat", "Climb"});
  Request();
  ASSERT_EQ(Chain().size(), 1u);
  GameObject* first = Chain()[0];
  // Its first point sits 1 above its origin: the offset is measured once and
  // kept on the segment.
  EXPECT_FLOAT_EQ(first->GetComponent<SegmentController>()->splineYOffset, 1);
  // The initial path ends at (10, 2) and Flat's first point is 1 above its root, so the root goes
  // to (10, 1).
  EXPECT_TRUE(Near(first->transform().position(), {10, 1, 0}));
  EXPECT_TRUE(Near(Start(PathOf(first)), End(*initialPath)));
  EXPECT_TRUE(initialJunction->node->HasConnection(&PathOf(first), 0));

  for (int i = 0; i < 4; ++i) Request();
  ASSERT_EQ(Chain().size(), 5u);
  for (size_t i = 1; i < Chain().size(); ++i) {
    EXPECT_TRUE(Near(Start(PathOf(Chain()[i])), End(PathOf(Chain()[i - 1])))) << i;
    auto* junction = Chain()[i - 1]->GetComponentInChildren<NodeConnectionsHandler>();
    EXPECT_TRUE(junction->node->HasConnection(&PathOf(Chain()[i]), 0)) << i;
  }
  EXPECT_EQ(spawner->segmentsLaid, 5);
}

TEST_F(SegmentStreamingTest, AGapSegmentIsContinuedFromItsSecondPath) {
  spawner->SpawnSpecificSegmenet(2);  // Gap
  // Gap's root is laid at (10, 2), its second path ends at (34, 1), and so Flat's root belongs at
  // (34, 0).
  spawner->SpawnSpecificSegmenet(0);  // Flat
  ASSERT_EQ(Chain().size(), 2u);
  GameObject* gap = Chain()[0];
  SplineComputer& afterGap = EndPathOf(gap);
  ASSERT_NE(&afterGap, &PathOf(gap));
  EXPECT_TRUE(Near(Start(PathOf(Chain()[1])), End(afterGap)));
  // The gap's junction carries the next path, and a moment later sits on the
  // end of the second path.
  auto* junction = gap->GetComponentInChildren<NodeConnectionsHandler>();
  EXPECT_TRUE(junction->node->HasConnection(&PathOf(Chain()[1]), 0));
  RunFor(0.2);
  EXPECT_TRUE(Near(junction->transform().position(), End(afterGap)));
}

TEST_F(SegmentStreamingTest, AConfiguredOffsetIsUsedAndNeverMeasured) {
  spawner->SpawnSpecificSegmenet(3);  // Offset: 0.25 configured, first point 1 above its origin
  ASSERT_EQ(Chain().size(), 1u);
  GameObject* segment = Chain()[0];
  EXPECT_FLOAT_EQ(segment->GetComponent<SegmentController>()->splineYOffset, 0.25f);
  // Measuring would put the root at y 1; the configured 0.25 puts it at 1.75, so the two cases
  // cannot be confused.
  EXPECT_TRUE(Near(segment->transform().position(), {10, 2 - 0.25f, 0}));
}

TEST_F(SegmentStreamingTest, ADrawThePoolCannotMakeIsDrawnAgainAndNoTemplateAtAllLaysNothing) {
  Prefabs({"Missing", "Flat"});
  for (int i = 0; i < 6; ++i) Request();
  ASSERT_EQ(Chain().size(), 6u);
  for (GameObject* s : Chain()) EXPECT_EQ(s->name(), "Flat");

  // With no name left that works, the redrawing has to give up: the call returns and the chain
  // keeps its 6 segments.
  Prefabs({"Missing", "AlsoMissing"});
  Request();
  EXPECT_EQ(Chain().size(), 6u);
}

TEST_F(SegmentStreamingTest, ASegmentAsksForOneSuccessorPerSpawnAndTheInitialTerrainForNone) {
  auto* initial = board.Get<GameObject*>(TrackVariables::DEFAULT_SPLINE_TRANSFORM)->GetComponent<SegmentController>();
  initial->OnPlayerEnteredSegment();
  EXPECT_TRUE(requests->empty());
  EXPECT_TRUE(Chain().empty());

  spawner->SpawnSpecificSegmenet(0);
  auto* controller = Chain()[0]->GetComponent<SegmentController>();
  controller->OnPlayerEnteredSegment();
  controller->OnPlayerEnteredSegment();
  // The request is answered within the call, so the successor is already in the chain; the second
  // entry adds neither a message nor a segment.
  EXPECT_EQ(requests->size(), 1u);
  EXPECT_EQ(Chain().size(), 2u);

  // Back from the pool, the same segment asks again.
  GameObject* segment = Chain()[0];
  segment->SetActive(false);
  segment->SetActive(true);
  controller->OnPlayerEnteredSegment();
  EXPECT_EQ(requests->size(), 2u);
}

TEST_F(SegmentStreamingTest, ReachingTheLimitRemovesTheOldestOneSecondLater) {
  Request();
  EnterNewest();
  ASSERT_EQ(Chain().size(), 2u);
  RunFor(2);
  EXPECT_EQ(Chain().size(), 2u) << "below the limit nothing goes";

  GameObject* oldest = Chain()[0];
  EnterNewest();
  ASSERT_EQ(Chain().size(), 3u);
  // The removal is due one second after the third segment: 0.95 s is just short of it and the
  // further 0.1 s passes it.
  RunFor(0.95);
  EXPECT_EQ(Chain().size(), 3u);
  RunFor(0.1);
  ASSERT_EQ(Chain().size(), 2u);
  EXPECT_NE(Chain()[0], oldest);
  EXPECT_FALSE(Pool().IsSpawned(*oldest));
  // The junction it ended in no longer leads on.
  EXPECT_EQ(oldest->GetComponentInChildren<NodeConnectionsHandler>(true)->node->connectionCount(), 1);
}

// A chain longer than the limit (a tutorial series, requests within a second of
// each other) comes back below it, as far as the rider has left segments
// behind.
TEST_F(SegmentStreamingTest, AChainPastTheLimitShrinksBackButKeepsTheRidersSegment) {
  struct Case {
    int laid;
    int ridersIndex;
    size_t left;
  };
  // Each case lays one more through Request, then loses what lies behind the rider until 2 are
  // left. Five laid make 6: from index 4 the four behind go, leaving 2; from index 1 only one can
  // go, leaving 5. Six laid make 7, and from index 3 three go, leaving 4.
  for (Case c : {Case{5, 4, LIMIT - 1}, Case{5, 1, 5}, Case{6, 3, 4}}) {
    for (GameObject* s : Chain()) Pool().Despawn(*s);
    Chain().clear();
    spawner->spawnedOnce = false;
    for (int i = 0; i < c.laid; ++i) spawner->SpawnSpecificSegmenet(0);
    // Marks the segments up to the rider's as already ridden into. The flag is set directly
    // because calling OnPlayerEnteredSegment would publish requests and lengthen the chain.
    for (int i = 0; i <= c.ridersIndex; ++i)
      Chain()[static_cast<size_t>(i)]->GetComponent<SegmentController>()->hasConnectedTerrain = true;
    GameObject* riders = Chain()[static_cast<size_t>(c.ridersIndex)];
    Request();  // the rider's request, laying one more
    RunFor(1.1);
    EXPECT_EQ(Chain().size(), c.left) << c.laid << " laid, rider on " << c.ridersIndex;
    EXPECT_TRUE(Pool().IsSpawned(*riders));
  }
}

TEST_F(SegmentStreamingTest, QuickEntriesKeepTheChainBounded) {
  Request();
  size_t longest = 0;
  for (int i = 0; i < 20; ++i) {
    EnterNewest();
    // Taken right after the entry, when the chain is at its longest. Entries 0.6 s apart beat the
    // one-second removal, so one segment over the limit is allowed for.
    longest = std::max(longest, Chain().size());
    RunFor(0.6);
  }
  EXPECT_LE(longest, static_cast<size_t>(LIMIT + 1));
  RunFor(1.1);
  EXPECT_EQ(Chain().size(), static_cast<size_t>(LIMIT - 1));
}

class SpawnSegmentActionTest : public SegmentStreamingTest {
 protected:
  // The graph is stopped so that the spawner and count are in place before the action runs;
  // Execute then starts it. This sets host, so it has to be called before Execute.
  SpawnSegmentAction* MakeAction(int count) {
    host = Make("RunGraph").AddComponent<BehaviourGraphHost>();
    SpawnSegmentAction* action = nullptr;
    host->SetGraph(GraphBuilder::ActionInto<SpawnSegmentAction>(action));
    host->StopGraph();
    action->segmentSpawner = spawner;
    action->indexValue = count;
    return action;
  }
  void Execute() {
    host->Restart();
    host->Tick();
  }
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (GameObject* s : Chain()) out.push_back(s->name());
    return out;
  }

  BehaviourGraphHost* host = nullptr;
};

TEST_F(SpawnSegmentActionTest, NoTutorialSegmentsLaysNothingAndFinishes) {
  MakeAction(0);
  Execute();
  EXPECT_FALSE(host->isRunning());
  RunFor(1);
  EXPECT_TRUE(Chain().empty());
}

TEST_F(SpawnSegmentActionTest, LaysTheFirstSegmentsInOrderApartWithoutWaitingForThem) {
  MakeAction(3);
  Execute();
  EXPECT_FALSE(host->isRunning());
  EXPECT_EQ(Names(), (std::vector<std::string>{"Flat"}));
  // Whole frames are run, so these checks fall about 0.283 s and 0.333 s after the first segment,
  // and the second must be laid between them. The graph has finished by then, so the laying goes
  // on without it.
  RunFor(0.28);
  EXPECT_EQ(Chain().size(), 1u);
  RunFor(0.04);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Flat", "Climb"}));
  // A count of 3 takes the first three of the four tutorial names, so Offset must not follow even
  // after this longer wait.
  RunFor(2);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Flat", "Climb", "Gap"}));
  // Laid directly: nobody was asked for a segment.
  EXPECT_TRUE(requests->empty());
}

}  // namespace
