/*
 * Checks how the rider's helper picks the path she belongs to and the nearest point on it. Terrain
 * is a path with a collider of the same shape, so what is found by collider leads to the path on
 * the same object. The tests place the rider by hand, call the helper and read its current path
 * and point list. The last two also step frames, since terrain opened as a trigger becomes solid
 * again after a delay.
 */
#include "run/spline_helper.h"

#include <vector>

#include <gtest/gtest.h>

#include "common/pelka_layers.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_layers.h"
#include "platform/spline/spline_follower.h"
#include "run_fixture.h"

namespace {

class SplineHelperTest : public RunFixture {
 protected:
  static constexpr float PHYSICS_STEP = Time::DEFAULT_FIXED_STEP;

  SplineHelperTest() {
    start = MakeTerrain({{-10, -5, 0}, {0, -5, 0}, {10, -5, 0}}, "start");
    scene->BeginBuild();
    GameObject& rider = Make("pelka");
    rider.SetLayer(PelkaLayers::PELKA);
    follower = rider.AddComponent<SplineFollower>();
    follower->SetSpline(start);
    follower->follow = false;
    helper = rider.AddComponent<SplineHelper>();
    scene->EndBuild();
    // A physics step passes between building ground and searching for it; the tests that add
    // terrain later do the same.
    Steps(1, PHYSICS_STEP);
  }

  // Terrain: a path and its collider on one object, on the terrain layer unless told otherwise.
  SplineComputer* MakeTerrain(const std::vector<Vec3>& positions, const char* name,
                              int layer = SplineHelper::TERRAIN_LAYER) {
    SplineComputer* path = MakePath(positions, name);
    path->gameObject().SetLayer(layer);
    std::vector<Vec2> chain;
    // The collider takes the path's own points without z, so ground and path run along the same
    // line.
    for (Vec3 p : positions) chain.push_back(p.xy());
    path->gameObject().AddComponent<MeshCollider>(chain);
    return path;
  }

  static MeshCollider* ColliderOf(SplineComputer* path) { return path->gameObject().GetComponent<MeshCollider>(); }
  void PlaceRider(Vec3 p) { helper->transform().SetPosition(p); }

  SplineComputer* start = nullptr;
  SplineFollower* follower = nullptr;
  SplineHelper* helper = nullptr;
};

TEST_F(SplineHelperTest, StartsOnTheFollowersPath) {
  EXPECT_EQ(helper->currentComputer, start);
  // The list is filled at start-up from the follower's path, with no call from the test.
  ASSERT_EQ(helper->splinePoints.size(), 3u);
  EXPECT_EQ(helper->splinePoints[2].position, (Vec3{10, -5, 0}));
}

TEST_F(SplineHelperTest, NearestPointWithinRange) {
  struct Case {
    const char* name;
    std::vector<Vec3> points;
    Vec3 nearest;
  };
  // In the last case 101 is the closest of the three but still out of range, so the first entry is
  // returned, not the nearest.
  const std::vector<Case> cases = {
      {"strictly nearest wins", {{50, 0, 0}, {10, 0, 0}, {20, 0, 0}}, {10, 0, 0}},
      {"a tie keeps the earlier", {{-5, 0, 0}, {5, 0, 0}}, {-5, 0, 0}},
      {"all beyond 100 gives the first", {{200, 0, 0}, {150, 0, 0}, {101, 0, 0}}, {200, 0, 0}},
  };
  PlaceRider({0, 0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    helper->GetPoints(MakePath(c.points, c.name));
    EXPECT_EQ(helper->GetNearestPoint().position, c.nearest);
  }
}

TEST_F(SplineHelperTest, NearestComputerIsThePathStraightBelow) {
  SplineComputer* lower = MakeTerrain({{40, -50, 0}, {50, -50, 0}, {60, -50, 0}, {70, -50, 0}}, "lower");
  Steps(1, PHYSICS_STEP);
  // The path lies at y -50, so she is 310 above it here and 60 above it from y 10. The starting
  // path ends at x 10 and is not below her in either place.
  PlaceRider({55, 260, 0});
  helper->GetNearestComputer();
  EXPECT_EQ(helper->currentComputer, start) << "300 units down is out of reach";
  PlaceRider({55, 10, 0});
  helper->GetNearestComputer();
  EXPECT_EQ(helper->currentComputer, lower);
  EXPECT_EQ(helper->splinePoints.size(), 4u);
  // At x 55 the points at 50 and 60 are equally far away, so the earlier one wins.
  EXPECT_EQ(helper->GetNearestPoint().position, (Vec3{50, -50, 0}));
}

TEST_F(SplineHelperTest, GroundOffTheTerrainLayerIsIgnored) {
  // Each of the two grounds fails one condition: this one has a path but the wrong layer, the
  // other the right layer but no path. Both are 50 below her, well within reach.
  MakeTerrain({{40, -50, 0}, {70, -50, 0}}, "decoration", PhysicsLayers::DEFAULT);
  GameObject& pathless = Make("pathless");
  pathless.SetLayer(SplineHelper::TERRAIN_LAYER);
  pathless.AddComponent<MeshCollider>(std::vector<Vec2>{{80, -50}, {100, -50}});
  Steps(1, PHYSICS_STEP);
  PlaceRider({55, 0, 0});
  helper->GetNearestComputer();
  PlaceRider({90, 0, 0});
  helper->GetNearestComputer();
  EXPECT_EQ(helper->currentComputer, start);
  EXPECT_EQ(helper->splinePoints.size(), 3u);
}

TEST_F(SplineHelperTest, TerrainAboveOpensAndClosesAgainOnceBelowHer) {
  SplineComputer* above = MakeTerrain({{0, 20, 0}, {10, 20, 0}, {20, 20, 0}}, "above");
  MeshCollider* roof = ColliderOf(above);
  Steps(1, PHYSICS_STEP);
  PlaceRider({10, 0, 0});
  helper->CheckTerrainAbove();
  EXPECT_TRUE(roof->isTrigger()) << "she rises through it";
  // Opening the roof doesn't make it her path yet; that happens once she is above it.
  EXPECT_EQ(helper->currentComputer, start);

  PlaceRider({10, 25, 0});
  helper->CheckTerrainAbove();
  EXPECT_EQ(helper->currentComputer, above);
  Steps(3);  // 0.05 s
  EXPECT_TRUE(roof->isTrigger());
  // Seven frames in all are about 0.117 s, just past the 0.1 s delay.
  Steps(4);  // past 0.1 s
  EXPECT_FALSE(roof->isTrigger()) << "solid again to land on";
  EXPECT_EQ(helper->curMeshCol, roof);
  EXPECT_FALSE(roof->isConvex());
}

TEST_F(SplineHelperTest, OpenedTerrainFoundBelowIsRestoredOnce) {
  SplineComputer* above = MakeTerrain({{0, 20, 0}, {20, 20, 0}}, "above");
  MeshCollider* roof = ColliderOf(above);
  roof->SetTrigger(true);
  Steps(1, PHYSICS_STEP);
  PlaceRider({10, 40, 0});
  // The lookup is repeated while the roof is still open, as happens when she stays above it for
  // several frames.
  for (int i = 0; i < 3; ++i) {
    helper->GetNearestComputer();
    Steps(1);
  }
  EXPECT_EQ(helper->currentComputer, above);
  // Seven frames have now passed since the third lookup, about 0.117 s, so the delay is over even
  // when counted from there.
  Steps(6);
  EXPECT_FALSE(roof->isTrigger());
  roof->SetTrigger(true);
  // 0.2 s is twice the delay, so a restore still waiting would have closed the roof by now.
  Steps(12);
  EXPECT_TRUE(roof->isTrigger()) << "no stray restores left over";
}

}  // namespace
