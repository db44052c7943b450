/*
 * Checks what happens when a follower runs off the end of its path. If the junction node there has
 * an onward connection, the follower carries on along that path at the same speed; otherwise it
 * stops at the end and a dead end is raised once. The handler is what adds onward paths to the
 * node and takes them off again.
 */
#include "run/path_percentage_evaluator.h"

#include <gtest/gtest.h>

#include "platform/spline/spline_follower.h"
#include "platform/spline/spline_node.h"
#include "run/node_connections_handler.h"
#include "run_fixture.h"

namespace {

class JunctionTest : public RunFixture {
 protected:
  static constexpr float SPEED = 6;

  JunctionTest() {
    first = MakePath({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}}, "first");
    second = MakePath({{10, 0, 0}, {15, 1, 0}, {20, 0, 0}}, "second");
    GameObject& nodeObject = Make("junction");
    nodeObject.transform().SetPosition({10, 0, 0});
    node = nodeObject.AddComponent<SplineNode>();
    handler = nodeObject.AddComponent<NodeConnectionsHandler>();
    handler->node = node;
    // The arriving path joins with its last point and takes connection 0; a path added through the
    // handler joins with its point 0 as connection 1.
    node->AddConnection(first, first->pointCount() - 1);

    scene->BeginBuild();
    GameObject& rider = Make("pelka");
    follower = rider.AddComponent<SplineFollower>();
    follower->SetSpline(first);
    follower->followSpeed = SPEED;
    evaluator = rider.AddComponent<PathPercentageEvaluator>();
    evaluator->onReachDeadEnd.Add([this] { ++deadEnds; });
    scene->EndBuild();
    follower->SetPercent(0.9);
  }

  // Long enough to pass the end of the first path (1 unit away) but not the second.
  void Ride() { Steps(30); }

  SplineComputer* first = nullptr;
  SplineComputer* second = nullptr;
  SplineNode* node = nullptr;
  NodeConnectionsHandler* handler = nullptr;
  SplineFollower* follower = nullptr;
  PathPercentageEvaluator* evaluator = nullptr;
  int deadEnds = 0;
};

TEST_F(JunctionTest, EndOfPathContinuesOnTheOnwardConnection) {
  handler->AddConnection(second);
  // 30 frames are 0.5 s, or 3 units at speed 6: 1 to the end of the first path and about 2 along
  // the second, which is still below its half.
  Ride();
  EXPECT_EQ(follower->spline(), second);
  EXPECT_GT(follower->GetPercent(), 0.0);
  EXPECT_LT(follower->GetPercent(), 0.5);
  EXPECT_FLOAT_EQ(follower->followSpeed, SPEED);
  EXPECT_TRUE(follower->follow);
  EXPECT_EQ(deadEnds, 0);
}

TEST_F(JunctionTest, EndOfPathWithOneConnectionIsADeadEnd) {
  Ride();
  EXPECT_EQ(follower->spline(), first);
  EXPECT_DOUBLE_EQ(follower->GetPercent(), 1.0);
  EXPECT_EQ(deadEnds, 1);
}

TEST_F(JunctionTest, EndOfPathWithNoJunctionIsADeadEnd) {
  node->ClearConnections();
  Ride();
  EXPECT_EQ(follower->spline(), first);
  EXPECT_EQ(deadEnds, 1);
}

TEST_F(JunctionTest, AddedPathIsMovedOntoTheJunctionAfterADelay) {
  // Lifts the start one unit off the junction, so that the later move onto it can be seen.
  second->SetPointPosition(0, {10, 1, 0});
  handler->AddConnection(second);
  ASSERT_EQ(node->connectionCount(), 2);
  EXPECT_EQ(node->GetConnections()[1], (SplineNode::Connection{second, 0}));
  Steps(3);  // 0.05 s
  EXPECT_FLOAT_EQ(second->GetPoint(0).position.y, 1);
  // 3 + 4 frames at 1/60 s make 0.117 s, just past the delay.
  Steps(4);  // past 0.1 s
  EXPECT_NEAR(second->GetPoint(0).position.y, 0, 1e-5f);
}

TEST_F(JunctionTest, RemoveLastConnectionDropsOnlyTheOnwardPath) {
  handler->RemoveLastConnection();
  ASSERT_EQ(node->connectionCount(), 1) << "one connection is left alone";
  handler->AddConnection(second);
  handler->RemoveLastConnection();
  ASSERT_EQ(node->connectionCount(), 1);
  // The path that remains is the one she arrives on, so the end becomes a dead end again.
  EXPECT_EQ(node->GetConnections()[0].spline, first);
}

}  // namespace
