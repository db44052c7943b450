/*
 * Checks paths, the followers that ride them and the nodes that join them, inside a real engine
 * with one empty scene. Tests build paths with MakePath, then either question the path directly or
 * let a follower ride it for a number of fixed steps. The results are compared with distances
 * worked out by hand, with a true circle, or with a dense sampling of the curve. A place on a path
 * is a percent from 0 to 1, while speeds and lengths are in world units; CalculateLength and
 * Travel convert between the two.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/engine/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/spline/spline_computer.h"
#include "platform/spline/spline_follower.h"
#include "platform/spline/spline_node.h"

namespace {

// The tests count in these steps: 40 of them make one second, so each is 0.025 s.
constexpr float STEP = Time::DEFAULT_FIXED_STEP;

class SplineTest : public ::testing::Test {
 protected:
  SplineTest() {
    engine.scenes().Register("spline", [](Scene&) {});
    scene = &engine.scenes().LoadSceneNow("spline");
  }

  // Positions are local to the path's object, so `at` shifts the whole path: a point {0, 0, 0} of
  // a path at {10, 0, 0} lies at x = 10 in the world. An empty list is fine for a path that gets
  // its points later.
  SplineComputer* MakePath(const std::vector<Vec3>& positions, Vec3 at = {}, const char* name = "path") {
    GameObject& o = scene->CreateObject(name);
    o.transform().SetPosition(at);
    auto* path = o.AddComponent<SplineComputer>();
    std::vector<SplinePoint> pts;
    for (Vec3 p : positions) pts.emplace_back(p);
    path->SetPoints(pts);
    return path;
  }

  // Points on a quarter circle of radius r about the origin, from (r, 0) to (0, r).
  static std::vector<Vec3> QuarterCircle(float r, int count) {
    std::vector<Vec3> out;
    for (int i = 0; i < count; ++i) {
      // Even angles with both ends included: a count of 5 gives 0, 22.5, 45, 67.5 and 90 degrees.
      // The count must be at least 2, or this divides by zero.
      float a = 0.5f * PI_F * static_cast<float>(i) / static_cast<float>(count - 1);
      out.push_back({r * std::cos(a), r * std::sin(a), 0});
    }
    return out;
  }

  // The follower starts at percent 0, and a negative speed makes it run towards percent 0.
  SplineFollower* MakeFollower(SplineComputer* path, float speed) {
    GameObject& o = scene->CreateObject("rider");
    auto* f = o.AddComponent<SplineFollower>();
    f->SetSpline(path);
    f->followSpeed = speed;
    return f;
  }

  // Nearest point by dense sampling, as the reference for projection.
  static Vec3 BruteNearest(const SplineComputer& path, Vec3 p, double from, double to) {
    Vec3 best = path.EvaluatePosition(from);
    // On a quarter circle of radius 10, about 15.7 long, the samples lie some 0.00008 apart, far
    // finer than the 0.001 the projection test allows.
    const int n = 200000;
    for (int i = 0; i <= n; ++i) {
      Vec3 q = path.EvaluatePosition(from + (to - from) * i / n);
      if ((q - p).SqrLength() < (best - p).SqrLength()) best = q;
    }
    return best;
  }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(STEP);
  }

  Engine engine;
  Scene* scene = nullptr;
};

// Compares each axis by itself, so a failure shows which one is off. A tolerance of 0 demands
// equal values.
void ExpectNear(Vec3 a, Vec3 b, float tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(SplineTest, EvaluationPassesThroughPointsInWorldSpace) {
  struct Case {
    const char* name;
    Vec3 position;
    float rotationZ;
    Vec3 scale;
  };
  const Case cases[] = {
      {"identity", {}, 0, {1, 1, 1}},
      {"moved", {100, -40, 0}, 0, {1, 1, 1}},
      {"rotated", {3, 4, 0}, 30, {1, 1, 1}},
      {"scaled", {-7, 2, 0}, -45, {2, 0.5f, 1}},
  };
  const std::vector<Vec3> local = {{0, 0, 0}, {4, 1, 0}, {9, -2, 0}, {13, 0, 0}, {20, 3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SplineComputer* path = MakePath(local);
    Transform& t = path->transform();
    // The transform changes after the points were set, so the path's world positions have to
    // follow it.
    t.SetPosition(c.position);
    t.SetRotation(Quat::RotationZ(c.rotationZ));
    t.SetLocalScale(c.scale);
    for (int i = 0; i < path->pointCount(); ++i) {
      // The expected place comes from the transform alone. Evaluation at the point's percent and
      // GetPoint in its default space must both match it, while the local point stays as it was
      // given.
      Vec3 expected = t.TransformPoint(local[static_cast<size_t>(i)]);
      ExpectNear(path->Evaluate(path->GetPointPercent(i)).position, expected, 1e-4f);
      ExpectNear(path->GetPoint(i).position, expected, 1e-4f);
      ExpectNear(path->GetPoint(i, SplineComputer::Space::Local).position, local[static_cast<size_t>(i)], 1e-6f);
    }
    SplineSample mid = path->Evaluate(0.37);
    // Rotation combined with uneven scale would stretch and skew these vectors, so this holds only
    // if they are made unit length and perpendicular in world space.
    EXPECT_NEAR(mid.tangent.Length(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vec3::Dot(mid.tangent, mid.normal), 0.0f, 1e-5f);
    EXPECT_DOUBLE_EQ(mid.percent, 0.37);
  }
}

// Fixes which side the normal is on: a quarter turn counterclockwise from the tangent. Motion
// offsets rely on it to raise a rider and not sink it.
TEST_F(SplineTest, NormalPointsUpForAPathRunningRight) {
  SplineComputer* path = MakePath({{0, 0, 0}, {10, 0, 0}});
  SplineSample s = path->Evaluate(0.5);
  ExpectNear(s.tangent, {1, 0, 0}, 1e-6f);
  ExpectNear(s.normal, {0, 1, 0}, 1e-6f);
  ExpectNear(path->GetPoint(0).normal, {0, 1, 0}, 1e-6f);
}

TEST_F(SplineTest, ArcLength) {
  // The gaps are uneven, 1, 9 and 2 units, so the length cannot be guessed from the number of
  // points: 12 in all and 10 up to the third point.
  SplineComputer* straight = MakePath({{0, 0, 0}, {1, 0, 0}, {10, 0, 0}, {12, 0, 0}});
  EXPECT_NEAR(straight->CalculateLength(), 12.0, 1e-6);
  EXPECT_NEAR(straight->CalculateLength(0, straight->GetPointPercent(2)), 10.0, 1e-6);

  for (int count : {5, 9}) {
    SCOPED_TRACE(count);
    SplineComputer* arc = MakePath(QuarterCircle(10, count));
    double exact = 0.5 * M_PI * 10;
    // The curve through the points only approximates the circle, so half a percent of 15.708,
    // about 0.08, is allowed.
    EXPECT_NEAR(arc->CalculateLength(), exact, exact * 0.005);
  }

  // Hand-set handles: the usual one-segment cubic quarter circle.
  SplineComputer* manual = MakePath({});
  // Switched off before the points are set, so that the handles given below are kept and not
  // computed from the points.
  manual->SetAutomaticTangents(false);
  const float k = 10 * 0.5522847f;
  SplinePoint start({10, 0, 0}), end({0, 10, 0});
  // Handles are positions and not offsets: the one leaving the start lies at (10, 5.523), straight
  // above it.
  start.tangent2 = {10, k, 0};
  end.tangent = {k, 10, 0};
  manual->SetPoints({start, end});
  EXPECT_NEAR(manual->CalculateLength(), 0.5 * M_PI * 10, 0.5 * M_PI * 10 * 0.0005);
  // The middle of the arc is at 45 degrees, and 10 / sqrt(2) is 7.0711 on both axes.
  ExpectNear(manual->Evaluate(0.5).position, {7.0711f, 7.0711f, 0}, 1e-3f);
}

TEST_F(SplineTest, ArcLengthFollowsPointAndTransformChanges) {
  SplineComputer* path = MakePath({{0, 0, 0}, {10, 0, 0}});
  EXPECT_NEAR(path->CalculateLength(), 10.0, 1e-6);
  unsigned version = path->geometryVersion();

  path->transform().SetPosition({50, 20, 0});
  path->transform().SetRotation(Quat::RotationZ(90));
  EXPECT_NEAR(path->CalculateLength(), 10.0, 1e-5);
  // Turned by 90 degrees, the end (10, 0) becomes (0, 10), and the move to (50, 20) puts it at
  // (50, 30). Moving and turning change the geometry version but not the length.
  ExpectNear(path->Evaluate(1).position, {50, 30, 0}, 1e-4f);
  EXPECT_GT(path->geometryVersion(), version);

  path->transform().SetLocalScale({3, 3, 3});
  EXPECT_NEAR(path->CalculateLength(), 30.0, 1e-4);

  GameObject& parent = scene->CreateObject("parent");
  path->gameObject().SetParent(&parent, false);
  parent.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
  EXPECT_NEAR(path->CalculateLength(), 15.0, 1e-4);

  // Both points lie on the same spot for a moment, which the path has to bear. Then the local
  // length is 4, times its own scale 3 and the parent's 0.5, which makes 6.
  path->SetPointPosition(1, {0, 0, 0}, SplineComputer::Space::Local);
  path->SetPointPosition(0, {-4, 0, 0}, SplineComputer::Space::Local);
  EXPECT_NEAR(path->CalculateLength(), 6.0, 1e-4);
}

TEST_F(SplineTest, LengthsAskedForAfterMovesMatchAPathBuiltInPlace) {
  SplineComputer* moved = MakePath(QuarterCircle(10, 5));
  // Read where the pool left it, then placed: as the segment spawner does.
  moved->GetPoint(0);
  moved->transform().SetPosition({37, -4, 0});
  moved->GetPoint(4);
  moved->transform().SetLocalScale({2, 2, 2});
  SplineComputer* placed = MakePath(QuarterCircle(10, 5), {37, -4, 0}, "placed");
  placed->transform().SetLocalScale({2, 2, 2});
  // Compared exactly: the reads between the moves may leave no trace, so the moved path has to
  // give the very numbers of one that was never read half way.
  EXPECT_EQ(moved->CalculateLength(), placed->CalculateLength());
  EXPECT_EQ(moved->Travel(0.1, 3.5), placed->Travel(0.1, 3.5));

  // A parent's change reaches a path whose own transform stays untouched.
  GameObject& parent = scene->CreateObject("parent");
  moved->gameObject().SetParent(&parent, false);
  double before = moved->CalculateLength();
  parent.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
  EXPECT_NEAR(moved->CalculateLength(), before * 0.5, 1e-4);
}

TEST_F(SplineTest, TravelMovesByArcLengthAndStopsAtTheEnds) {
  SplineComputer* arc = MakePath(QuarterCircle(10, 5));
  double length = arc->CalculateLength();
  double p = arc->Travel(0.1, 4.0);
  // Travel and CalculateLength must undo each other: 4 units on from 0.1 measures 4 units, and 4
  // units back returns to 0.1.
  EXPECT_NEAR(arc->CalculateLength(0.1, p), 4.0, 1e-6);
  double back = arc->Travel(p, 4.0, SplineComputer::Direction::Backward);
  EXPECT_NEAR(back, 0.1, 1e-9);
  // From the middle a full length overshoots either end, and the result is then exactly 1 or 0.
  EXPECT_EQ(arc->Travel(0.5, length), 1.0);
  EXPECT_EQ(arc->Travel(0.5, length, SplineComputer::Direction::Backward), 0.0);
}

TEST_F(SplineTest, ProjectionOnACurvedPath) {
  SplineComputer* arc = MakePath(QuarterCircle(10, 5), {5, -3, 0});
  struct Case {
    Vec3 point;
    double from, to;
  };
  // The circle's centre is at (5, -3), so each point is written as the centre plus an offset from
  // it.
  const Case cases[] = {
      {{5 + 12, -3 + 1, 0}, 0, 1},       // outside, near the start
      {{5 + 4, -3 + 5, 0}, 0, 1},        // inside the bend
      {{5 + 7.1f, -3 + 7.1f, 0}, 0, 1},  // on the curve, mid way
      {{5 - 20, -3 + 30, 0}, 0, 1},      // far beyond the end
      {{5 + 12, -3 + 1, 0}, 0.5, 1},     // nearest part lies outside the range
      {{5 + 2, -3 + 12, 0}, 0.2, 0.6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y << " in " << c.from << ".." << c.to);
    SplineSample s = arc->Project(c.point, 4, c.from, c.to);
    // The result stays inside the range asked for, even when a nearer part of the curve lies
    // outside it.
    EXPECT_GE(s.percent, c.from);
    EXPECT_LE(s.percent, c.to);
    // Positions are compared, not percents, because the reference search returns only a place.
    ExpectNear(s.position, BruteNearest(*arc, c.point, c.from, c.to), 1e-3f);
    ExpectNear(s.position, arc->Evaluate(s.percent).position, 1e-5f);
  }
}

TEST_F(SplineTest, ProjectionOfAControlPointFindsIt) {
  // Each control point lies on the curve, so its projection has distance zero and must return that
  // point's own percent.
  SplineComputer* path = MakePath({{0, 0, 0}, {5, 3, 0}, {10, -1, 0}, {16, 2, 0}});
  for (int i = 0; i < path->pointCount(); ++i)
    EXPECT_NEAR(path->Project(path->GetPoint(i).position).percent, path->GetPointPercent(i), 1e-6);
}

TEST_F(SplineTest, SamplesCoverThePathEvenly) {
  SplineComputer* path = MakePath({{0, 0, 0}, {3, 0, 0}, {10, 0, 0}});
  std::vector<SplineSample> samples;
  // Two segments in 4 steps each share the middle point: 2 * 4 + 1 = 9 samples, with the middle
  // point at index 4.
  path->GetSamples(samples, 4);
  ASSERT_EQ(samples.size(), 9u);
  ExpectNear(samples.front().position, {0, 0, 0}, 1e-6f);
  ExpectNear(samples[4].position, {3, 0, 0}, 1e-5f);
  ExpectNear(samples.back().position, {10, 0, 0}, 1e-6f);

  // The vector still holds the 9 samples from above. Ending up with 5 shows that the call replaces
  // them and does not append.
  path->GetSamplesBySpacing(samples, 3.0f);
  ASSERT_EQ(samples.size(), 5u);  // 10 units in 4 even steps of 2.5
  for (size_t i = 0; i < samples.size(); ++i) EXPECT_NEAR(samples[i].position.x, 2.5f * i, 1e-3f);
}

TEST_F(SplineTest, FollowerAdvancesBySpeedTimesTimeAlongTheArc) {
  SplineComputer* arc = MakePath(QuarterCircle(20, 6));
  SplineFollower* f = MakeFollower(arc, 6);
  Steps(40);  // one second
  // Speed 6 for one second is 6 units measured along the curve, whatever percent that turns out to
  // be.
  EXPECT_NEAR(arc->CalculateLength(0, f->GetPercent()), 6.0, 1e-3);
  SplineSample s = arc->Evaluate(f->GetPercent());
  ExpectNear(f->transform().position(), s.position, 1e-5f);
  Vec3 euler = f->transform().eulerAngles();
  EXPECT_NEAR(euler.x, 0, 1e-3f);
  EXPECT_NEAR(euler.y, 0, 1e-3f);
  // The object's right axis points along the path, by a turn about z alone: x and y stay 0.
  ExpectNear(f->transform().right(), s.tangent, 1e-4f);

  f->followSpeed = -2;
  double before = arc->CalculateLength(0, f->GetPercent());
  // Half a second at -2 brings the follower back by 1 unit.
  Steps(20);
  EXPECT_NEAR(arc->CalculateLength(0, f->GetPercent()), before - 1.0, 1e-3);
}

TEST_F(SplineTest, FollowerOffLeavesTheObjectAlone) {
  SplineComputer* path = MakePath({{0, 0, 0}, {10, 0, 0}});
  SplineFollower* f = MakeFollower(path, 5);
  // Switched off before the first step, so the follower never gets to place the object on the
  // path.
  f->follow = false;
  f->transform().SetPosition({3, 7, 0});
  Steps(10);
  EXPECT_EQ(f->GetPercent(), 0.0);
  ExpectNear(f->transform().position(), {3, 7, 0}, 0);
}

TEST_F(SplineTest, FollowedBodyStaysOnThePathAndAtRest) {
  SplineComputer* path = MakePath({{0, 0, 0}, {40, 5, 0}, {80, 0, 0}});
  SplineFollower* f = MakeFollower(path, 4);
  Steps(4);  // the follower has looked for a body and found none: one attached later is held all the same
  auto* body = f->gameObject().AddComponent<Rigidbody>();
  f->motionOffset = {0, 2};  // hovering: nothing holds the body up but the follower
  Steps(400);                // ten seconds of gravity
  SplineSample s = path->Evaluate(f->GetPercent());
  // Gravity may add one step's worth before the follower puts the body back: 30 * 0.025 * 0.025,
  // about 0.019 units. The velocity bound below is one step's worth too, 0.75, where ten seconds
  // of free fall would reach 300.
  float oneStepOfGravity = 30 * STEP * STEP;
  ExpectNear(f->transform().position(), s.position + s.normal * 2, oneStepOfGravity + 1e-3f);
  EXPECT_LE(body->velocity().Length(), 30 * STEP + 1e-3f);

  // Released, physics takes over from rest.
  f->follow = false;
  Vec3 released = f->transform().position();
  Steps(4);
  EXPECT_LT(f->transform().position().y, released.y - 0.1f);
  // The follower moved at 4 units a second, which would carry the body 0.4 units in these 0.1
  // seconds. An x that stays put shows that this speed is not handed over to physics.
  EXPECT_NEAR(f->transform().position().x, released.x, 1e-3f);
}

TEST_F(SplineTest, EndReachedOnceAndClamped) {
  for (float speed : {7.0f, -7.0f}) {
    SCOPED_TRACE(speed);
    SplineComputer* path = MakePath({{0, 0, 0}, {2, 1, 0}, {4, 0, 0}});
    SplineFollower* f = MakeFollower(path, speed);
    // Starts at the end opposite to the direction of travel, so both directions run the whole
    // path.
    f->SetPercent(speed > 0 ? 0.0 : 1.0);
    int ends = 0;
    f->onEndReached.Add([&] { ++ends; });
    // 1.5 seconds at speed 7 is 10.5 units on a path of about 4.5, so the follower stands at the
    // end for many steps and still may report it only once.
    Steps(60);
    double end = speed > 0 ? 1.0 : 0.0;
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(f->GetPercent(), end);
    ExpectNear(f->transform().position(), path->Evaluate(end).position, 1e-6f);

    // A new run towards the end is a new arrival.
    f->SetPercent(0.5);
    Steps(60);
    EXPECT_EQ(ends, 2);
  }
}

TEST_F(SplineTest, NoEndReachedWhileStandingStill) {
  SplineComputer* path = MakePath({{0, 0, 0}, {4, 0, 0}});
  SplineFollower* f = MakeFollower(path, 0);
  // Being placed on the end is not an arrival: with speed 0 nothing travels there.
  f->SetPercent(1);
  int ends = 0;
  f->onEndReached.Add([&] { ++ends; });
  Steps(5);
  EXPECT_EQ(ends, 0);
}

TEST_F(SplineTest, NextNodeAtTheEndInTheDirectionOfTravel) {
  SplineComputer* a = MakePath({{0, 0, 0}, {5, 1, 0}, {10, 0, 0}}, {}, "a");
  SplineComputer* b = MakePath({{0, 0, 0}, {6, -1, 0}}, {10, 0, 0}, "b");
  SplineFollower* f = MakeFollower(a, 5);
  EXPECT_EQ(f->GetNextNode(SplineComputer::Direction::Forward).node, nullptr);  // dead end

  auto* node = scene->CreateObject("junction").AddComponent<SplineNode>();
  // The last point of a and the first of b share the spot (10, 0), and the node links them by
  // point index.
  node->AddConnection(a, a->pointCount() - 1);
  node->AddConnection(b, 0);
  SplineComputer::NodeLink next = f->GetNextNode(SplineComputer::Direction::Forward);
  EXPECT_EQ(next.node, node);
  EXPECT_EQ(next.pointIndex, 2);
  EXPECT_EQ(f->GetNextNode(SplineComputer::Direction::Backward).node, nullptr);
  ASSERT_EQ(node->connectionCount(), 2);
  EXPECT_EQ(node->GetConnections()[1].spline, b);

  // The same node now lies behind the follower, since it sits at b's first point.
  f->SetSpline(b);
  EXPECT_EQ(f->GetNextNode(SplineComputer::Direction::Backward).node, node);
  EXPECT_EQ(f->GetNextNode(SplineComputer::Direction::Forward).node, nullptr);

  EXPECT_TRUE(node->RemoveConnection(b, 0));
  // The return value says whether there was something to remove, so a second try gives false.
  EXPECT_FALSE(node->RemoveConnection(b, 0));
  EXPECT_EQ(f->GetNextNode(SplineComputer::Direction::Backward).node, nullptr);
}

TEST_F(SplineTest, SwitchingPathAtTheJunctionKeepsTheSpeed) {
  SplineComputer* a = MakePath({{0, 0, 0}, {4.1f, 0, 0}}, {}, "a");
  SplineComputer* b = MakePath({{0, 0, 0}, {8, 0, 0}}, {4.1f, 0, 0}, "b");
  auto* node = scene->CreateObject("junction").AddComponent<SplineNode>();
  node->AddConnection(a, 1);
  node->AddConnection(b, 0);
  SplineFollower* f = MakeFollower(a, 10);
  int deadEnds = 0;
  // Plays the part of the game: it switches paths from inside the end event, while the follower is
  // still in the middle of its step.
  f->onEndReached.Add([&] {
    SplineComputer::NodeLink next = f->GetNextNode(f->direction());
    // A node with a single connection leads nowhere new, so it counts as a dead end, just like no
    // node at all.
    if (!next.node || next.node->connectionCount() < 2) {
      ++deadEnds;
      return;
    }
    f->SetSpline(next.node->GetConnections()[1].spline);
    f->SetPercent(0);
  });
  // Each step covers 0.25 units, so 16 steps reach 4.0 and the 17th passes the end with 0.15 left
  // over. Losing that rest would leave the follower at 4.1.
  Steps(17);  // 4.25 units: a's end at 4.1, the rest on b
  EXPECT_EQ(f->spline(), b);
  ExpectNear(f->transform().position(), {4.25f, 0, 0}, 1e-4f);
  EXPECT_EQ(deadEnds, 0);
  // 10 more units against the 7.85 left on b: it runs into b's far end, which has no node, and
  // stops there at 4.1 + 8 = 12.1.
  Steps(40);
  EXPECT_EQ(f->spline(), b);
  EXPECT_EQ(f->GetPercent(), 1.0);
  EXPECT_EQ(deadEnds, 1);
  ExpectNear(f->transform().position(), {12.1f, 0, 0}, 1e-5f);
}

TEST_F(SplineTest, MotionOffsetRaisesAlongTheNormal) {
  SplineComputer* slope = MakePath({{0, 0, 0}, {10, 10, 0}});
  SplineFollower* f = MakeFollower(slope, 0);
  f->motionOffset = {0, 2};
  f->SetPercent(0.5);
  float h = 2 / std::sqrt(2.0f);
  // The slope rises at 45 degrees, so 2 units along its normal are 1.414 to the left and 1.414 up.
  // SetPercent places the object at once, without an engine step.
  ExpectNear(f->transform().position(), {5 - h, 5 + h, 0}, 1e-5f);
  EXPECT_NEAR(f->transform().eulerAngles().z, 45, 1e-3f);

  f->motionOffset = {1, 0};
  // Setting the field moves nothing by itself; ApplyMotion places the object again at the same
  // percent. The x part of the offset runs along the tangent.
  f->ApplyMotion();
  ExpectNear(f->transform().position(), {5 + 1 / std::sqrt(2.0f), 5 + 1 / std::sqrt(2.0f), 0}, 1e-5f);
}

TEST_F(SplineTest, NodePullsJoinedPointsOntoItself) {
  SplineComputer* a = MakePath({{0, 0, 0}, {5, 2, 0}, {10, 0, 0}}, {}, "a");
  SplineComputer* b = MakePath({{0, 0, 0}, {6, 0, 0}}, {11, 1.5f, 0}, "b");
  b->transform().SetRotation(Quat::RotationZ(20));
  auto* node = scene->CreateObject("junction").AddComponent<SplineNode>();
  node->AddConnection(a, 2);
  // The node starts away from the path. Passing it the point's place moves the node there.
  node->UpdatePoint(a, 2, a->GetPoint(2));
  ExpectNear(node->transform().position(), {10, 0, 0}, 1e-6f);

  node->AddConnection(b, 0);
  // Read before the pull, to show that only the joined point moves and the far end of b stays
  // where it was.
  Vec3 bEnd = b->GetPoint(1).position;
  node->UpdateConnectedComputers();
  ExpectNear(b->GetPoint(0).position, {10, 0, 0}, 1e-5f);
  ExpectNear(b->Evaluate(0).position, {10, 0, 0}, 1e-5f);
  ExpectNear(b->GetPoint(1).position, bEnd, 1e-5f);
  ExpectNear(a->GetPoint(2).position, {10, 0, 0}, 1e-5f);
}

TEST_F(SplineTest, DestroyedPathsAndNodesLeaveNoLinks) {
  SplineComputer* a = MakePath({{0, 0, 0}, {10, 0, 0}}, {}, "a");
  SplineComputer* b = MakePath({{0, 0, 0}, {6, 0, 0}}, {10, 0, 0}, "b");
  auto* node = scene->CreateObject("junction").AddComponent<SplineNode>();
  node->AddConnection(a, 1);
  node->AddConnection(b, 0);
  SplineFollower* f = MakeFollower(b, 1);

  b->gameObject().Destroy();
  // Destruction takes effect at the end of a frame, so one step has to pass before the links are
  // checked.
  Steps(1);
  ASSERT_EQ(node->connectionCount(), 1);
  EXPECT_EQ(node->GetConnections()[0].spline, a);
  EXPECT_EQ(f->spline(), nullptr);
  Steps(1);  // a follower whose path is gone does nothing

  // The other way round: when the node goes, the path that remains must forget it.
  node->gameObject().Destroy();
  Steps(1);
  EXPECT_TRUE(a->nodes().empty());
  EXPECT_EQ(a->GetNode(1), nullptr);
}

TEST_F(SplineTest, APointHoldsOneNode) {
  SplineComputer* a = MakePath({{0, 0, 0}, {10, 0, 0}});
  auto* first = scene->CreateObject("n1").AddComponent<SplineNode>();
  auto* second = scene->CreateObject("n2").AddComponent<SplineNode>();
  first->AddConnection(a, 1);
  // Joining the same point twice counts as one connection.
  first->AddConnection(a, 1);
  EXPECT_EQ(first->connectionCount(), 1);
  // The second node takes the point over, and the first loses its connection, so node and path
  // never disagree about who holds it.
  second->AddConnection(a, 1);
  EXPECT_EQ(first->connectionCount(), 0);
  EXPECT_EQ(a->GetNode(1), second);
  EXPECT_EQ(a->nodes().size(), 1u);
}

}  // namespace
