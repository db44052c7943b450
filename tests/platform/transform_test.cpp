/*
 * Guards the world poses of scene objects and the shortcuts used to compute them. The fixture
 * loads an empty scene, in which a chain of objects is moved, turned, scaled and given new parents
 * while the leaf's position, scale, version and watch are checked. The other tests compare a short
 * calculation with its general form bit by bit, because a difference too small for a tolerance to
 * notice would still count as a change in results.
 */
#include <cstring>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/pose_inverse.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"

namespace {

struct CountingWatch final : PoseWatch {
  int heard = 0;
  void PoseStale() override { ++heard; }
};

class TransformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The name must be registered before it can be loaded. The builder adds no objects, so the
    // tests create what they need.
    engine.scenes().Register("Test", [](Scene&) {});
    scene = &engine.scenes().LoadSceneNow("Test");
  }

  static void ExpectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
  }

  Engine engine;
  // Points at the scene that the engine's scene service returned; the fixture does not own it.
  Scene* scene = nullptr;
};

// World poses are remembered between reads; every change above or at an object shows in the next read,
// in its pose version and to its watch (once until the pose is read again).
TEST_F(TransformTest, WorldPoseFollowsEveryChangeAboveIt) {
  GameObject& root = scene->CreateObject("Root");
  GameObject& middle = scene->CreateObject("Middle", &root);
  GameObject& leaf = scene->CreateObject("Leaf", &middle);
  GameObject& other = scene->CreateObject("Other");
  // The offsets add up while nothing is turned or scaled: (1,0,0) under (0,2,0) puts the leaf at
  // (1,2,0).
  leaf.transform().SetLocalPosition({1, 0, 0});
  middle.transform().SetLocalPosition({0, 2, 0});
  other.transform().SetLocalPosition({10, 10, 0});
  struct Case {
    const char* what;
    std::function<void()> change;
    Vec3 leafPosition;
    Vec3 leafScale;
  };
  // The rows build on each other, so their order matters: a row starts from the state the previous
  // one left.
  const Case cases[] = {
      {"as built", [] {}, {1, 2, 0}, {1, 1, 1}},
      {"root moved",
       [&] {
         root.transform().SetLocalPosition({5, 0, 0});
       },
       {6, 2, 0},
       {1, 1, 1}},
      {"root turned a quarter",
       [&] {
         // The leaf's offset from the root, (1,2), turns to (-2,1); with the root at x = 5 that
         // gives (3,1).
         root.transform().SetLocalEulerAngles({0, 0, 90});
       },
       {3, 1, 0},
       {1, 1, 1}},
      {"middle scaled",
       [&] {
         // The scale stretches the leaf's own offset from 1 to 2 but not the middle's, so (2,2)
         // turns to (-2,2) and lands at (3,2).
         middle.transform().SetLocalScale({2, 2, 1});
       },
       {3, 2, 0},
       {2, 2, 1}},
      {"root turned back",
       [&] {
         root.transform().SetLocalEulerAngles({0, 0, 0});
       },
       {7, 2, 0},
       {2, 2, 1}},
      {"middle moved under another parent", [&] { middle.SetParent(&other); }, {12, 12, 0}, {2, 2, 1}},
      {"middle taken to the top", [&] { middle.SetParent(nullptr); }, {2, 2, 0}, {2, 2, 1}},
      {"leaf placed in the world",
       [&] {
         // A world position is turned back into a local one: with the parent at (0,2) and scaled
         // by 2, the leaf's local position becomes (-1.5,-0.5).
         leaf.transform().SetPosition({-3, 1, 0});
       },
       {-3, 1, 0},
       {2, 2, 1}},
  };
  GameObject& stranger = scene->CreateObject("Stranger");
  CountingWatch watch;
  // The watch is told when a pose that has been read goes stale, so the pose is read once before
  // the watch is added.
  leaf.transform().position();
  leaf.transform().AddWatch(watch);
  for (const Case& c : cases) {
    unsigned version = leaf.transform().poseVersion();
    int heard = watch.heard;
    c.change();
    // The change is made twice without a read in between, and the watch must still hear of it
    // once. The position read further down prepares it for the next row.
    c.change();
    // Observers see the move in the version alone, and nothing that leaves the leaf where it is.
    if (&c != &cases[0]) {
      EXPECT_NE(leaf.transform().poseVersion(), version) << c.what;
      EXPECT_EQ(watch.heard, heard + 1) << c.what;
    }
    ExpectNear(leaf.transform().position(), c.leafPosition, c.what);
    ExpectNear(leaf.transform().lossyScale(), c.leafScale, c.what);
    version = leaf.transform().poseVersion();
    // Moves an unrelated object, which must not touch the leaf's version. Taking x from the
    // version gives the stranger a new place whenever that number has moved on.
    stranger.transform().SetLocalPosition({static_cast<float>(version), 0, 0});
    EXPECT_EQ(leaf.transform().poseVersion(), version) << c.what;
  }
  int heard = watch.heard;
  leaf.transform().RemoveWatch(watch);
  root.transform().SetLocalPosition({1, 1, 0});
  EXPECT_EQ(watch.heard, heard);
}

}  // namespace

// The physics reads a body's angle through EulerZ: it must give EulerAngles().z to the bit, or seeds drift.
TEST(QuatTest, EulerZIsEulerAnglesZBitForBit) {
  const Vec3 cases[] = {{0, 0, 0},       {0, 0, 37.5f},  {0, 0, -90},    {0, 0, 180},      {0, 0, 359.99f},
                        {12, 0, 200},    {0, 45, -30},   {89.999f, 0, 10}, {90, 0, 33},    {-90, 20, 70},
                        {30, 60, 1e-6f}, {0, 0, 1e-30f}, {170, 10, 271}};
  for (Vec3 e : cases) {
    Quat q = Quat::Euler(e);
    float z = q.EulerZ(), expected = q.EulerAngles().z;
    // Bytes are compared because == would accept 0.0 for -0.0.
    EXPECT_EQ(std::memcmp(&z, &expected, sizeof z), 0) << e.x << ", " << e.y << ", " << e.z;
  }
}

namespace {

// Differs from == in two ways: 0.0 and -0.0 are unequal, and a NaN equals a NaN with the same
// bits. It needs Vec3 to have no padding, whose bytes could differ.
bool SameBits(Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

// Objects under the world root are placed through the untransformed pose's short way: it must give what
// the general way gives to the bit (signed zeros included), or seeds drift.
TEST(PoseInverseTest, ShortWayGivesTheGeneralWaysBits) {
  constexpr float INF = std::numeric_limits<float>::infinity(), BIG = std::numeric_limits<float>::max();
  // Signed zeros, subnormals, values near the float limit, infinities and NaN are where a shortcut
  // most easily parts from the full arithmetic. The three loops below try all 1331 combinations
  // per pose.
  const float values[] = {0.0f, -0.0f, 1.0f, -2.5f, 1e-40f, -1e-40f, 3e38f, -BIG, INF, -INF,
                          std::numeric_limits<float>::quiet_NaN()};
  struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
    bool untransformed;
  };
  // The second and third poses equal the first under ==, yet their negative zeros must keep them
  // off the short way, as they can change the sign of a zero result.
  const Pose poses[] = {{{0, 0, 0}, {0, 0, 0, 1}, {1, 1, 1}, true},
                        {{-0.0f, 0, 0}, {0, 0, 0, 1}, {1, 1, 1}, false},
                        {{0, 0, 0}, {-0.0f, -0.0f, -0.0f, 1}, {1, 1, 1}, false},
                        {{0, 0, 0}, {0, 0, 0, 1}, {1, 0, 1}, false},
                        {{2, -3, 0}, Quat::Euler({0, 0, 30}), {2, 2, 1}, false}};
  for (const Pose& pose : poses) {
    EXPECT_EQ(IsUntransformedPose(pose.position, pose.rotation, pose.scale), pose.untransformed);
    for (float x : values)
      for (float y : values)
        for (float z : values) {
          Vec3 world{x, y, z};
          EXPECT_TRUE(SameBits(InversePosePoint(pose.position, pose.rotation, pose.scale, world),
                               InversePosePointGeneral(pose.position, pose.rotation, pose.scale, world)))
              << x << ", " << y << ", " << z << " under pose " << (&pose - poses);
        }
  }
}

TEST_F(TransformTest, PlacingUnderTheWorldRootKeepsTheGeneralWaysBits) {
  GameObject& root = scene->CreateObject("Root");
  GameObject& child = scene->CreateObject("Child", &root);
  const Vec3 points[] = {{-0.0f, -0.0f, -0.0f}, {0, -0.0f, 5}, {1.5f, -2, -0.0f}};
  for (Vec3 p : points) {
    child.transform().SetPosition(p);
    // Root stays as created, so the expected value uses a default position and rotation with unit
    // scale.
    EXPECT_TRUE(SameBits(child.transform().localPosition(), InversePosePointGeneral({}, {}, {1, 1, 1}, p)))
        << p.x << ", " << p.y << ", " << p.z;
  }
}
