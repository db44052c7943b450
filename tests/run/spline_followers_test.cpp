// Followers other than the rider: the track's biker and pooled wanderers.
#include <set>

#include <gtest/gtest.h>

#include "platform/spline/spline_follower.h"
#include "run/spline_cache_projection.h"
#include "run/spline_computer_setter.h"
#include "run_fixture.h"

namespace {

// Uses a straight track from x 0 to 20, so a place on it converts to a percentage by dividing x by
// 20. The biker is tied to an element beside the track: it is parked at start-up and sent off by
// SpawnBiker. The wanderer instead finds its path among its parents each time it is spawned.
// Speeds and places are drawn at random, so the tests repeat the call and check the set or range
// of results.
class SplineFollowersTest : public RunFixture {
 protected:
  SplineFollowersTest() { path = MakePath({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, "track"); }

  SplineComputer* path = nullptr;
};

TEST_F(SplineFollowersTest, BikerWaitsAtItsElementAndLeavesAtTwoOrThree) {
  scene->BeginBuild();
  GameObject& element = Make("bikerElement");
  element.transform().SetPosition({15, 2, 0});
  GameObject& bikerObject = Make("biker", &element);
  bikerObject.transform().SetLocalPosition({3, 4, 0});
  auto* biker = bikerObject.AddComponent<SplineFollower>();
  biker->SetSpline(path);
  biker->followSpeed = 7;
  biker->follow = false;
  auto* projection = element.AddComponent<SplineCacheProjection>();
  projection->parentSplineComputer = path;
  projection->biker = biker;
  // The projection's fields are filled in before the build ends, and its results are read straight
  // afterwards with no frame between.
  scene->EndBuild();

  // The element stands at x 15, and 15 / 20 is 0.75; its height of 2 above the track doesn't
  // change the result.
  EXPECT_NEAR(projection->followPercentage, 0.75, 1e-4);
  EXPECT_FLOAT_EQ(biker->followSpeed, 0);
  EXPECT_DOUBLE_EQ(biker->GetPercent(), 0);
  EXPECT_EQ(bikerObject.transform().localPosition(), (Vec3{0, 0, 0}));

  std::set<float> speeds;
  // If both speeds are equally likely, 40 draws practically never miss one of them.
  for (int i = 0; i < 40; ++i) {
    projection->SpawnBiker();
    speeds.insert(biker->followSpeed);
    EXPECT_NEAR(biker->GetPercent(), 0.75, 1e-4);
  }
  EXPECT_EQ(speeds, (std::set<float>{2, 3}));
  EXPECT_TRUE(bikerObject.activeSelf());
}

TEST_F(SplineFollowersTest, BikerThrownHighIsTakenOutOfPlay) {
  GameObject& element = Make("bikerElement");
  GameObject& bikerObject = Make("biker", &element);
  auto* biker = bikerObject.AddComponent<SplineFollower>();
  auto* projection = element.AddComponent<SplineCacheProjection>();
  projection->biker = biker;
  // No path is set here: the height alone decides, and SpawnBiker switches the object off instead
  // of sending it away.
  bikerObject.transform().SetLocalPosition({0, 10.5f, 0});
  projection->SpawnBiker();
  EXPECT_FALSE(bikerObject.activeSelf());
}

TEST_F(SplineFollowersTest, SpawnedWandererTakesThePathAbove) {
  // The holder puts the path two levels up, so looking at the direct parent alone would not find
  // it.
  GameObject& holder = Make("holder", &path->gameObject());
  GameObject& wanderer = Make("wanderer", &holder);
  auto* follower = wanderer.AddComponent<SplineFollower>();
  auto* setter = wanderer.AddComponent<SplineComputerSetter>();
  for (int i = 0; i < 20; ++i) {
    setter->OnSpawned();
    EXPECT_EQ(follower->spline(), path);
    EXPECT_GE(follower->GetPercent(), 0.3);
    EXPECT_LE(follower->GetPercent(), 0.5);
    EXPECT_GE(follower->followSpeed, 1);
    EXPECT_LE(follower->followSpeed, 2);
  }
}

}  // namespace
