// Re-centring the world under the rider: when it happens, by how much, and that everything along the
// track (physics included) keeps its place relative to her.
#include "track/floating_origin.h"

#include <vector>

#include <gtest/gtest.h>

#include "common/pelka_layers.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/raycast_hit.h"
#include "platform/spline/spline_follower.h"
#include "track_fixture.h"

namespace {

class FloatingOriginTest : public TrackFixture {
 protected:
  FloatingOriginTest() {
    scene->BeginBuild();
    world = &Make("World");
    track = &Make("Track", world);
    rider = &Make("Pelka", world);
    follower = rider->AddComponent<SplineFollower>();
    segment = &Make("Segment", track);
    segment->SetLayer(PelkaLayers::SEGMENT);
    segment->AddComponent<BoxCollider>(Vec2{4, 1});
    origin = track->AddComponent<FloatingOrigin>();
    origin->focus = &rider->transform();
    origin->follower = follower;
    origin->containers = {&world->transform(), &track->transform()};
    origin->onShifted.Add([this](Vec3 offset) { shifts.push_back(offset); });
    scene->EndBuild();
  }

  // The rider at `at` with the segment 10 behind and 1 below her.
  void Place(Vec3 at) {
    rider->transform().SetPosition(at);
    segment->transform().SetPosition(at + Vec3{-10, -1, 0});
  }
  Vec3 SegmentFromRider() const { return segment->transform().position() - rider->transform().position(); }

  GameObject* world = nullptr;
  GameObject* track = nullptr;
  GameObject* rider = nullptr;
  GameObject* segment = nullptr;
  SplineFollower* follower = nullptr;
  FloatingOrigin* origin = nullptr;
  std::vector<Vec3> shifts;
};

TEST_F(FloatingOriginTest, FarOutTheWorldMovesBackUnderTheRiderByWholeUnits) {
  Place({9000.25f, -20.25f, 0});
  Steps(2);
  ASSERT_EQ(shifts.size(), 1u);
  EXPECT_EQ(shifts[0].x, 9000);
  EXPECT_EQ(shifts[0].y, -20);
  Vec3 at = rider->transform().position();
  EXPECT_FLOAT_EQ(at.x, 0.25f);
  EXPECT_FLOAT_EQ(at.y, -0.25f);
  EXPECT_FLOAT_EQ(SegmentFromRider().x, -10);
  EXPECT_FLOAT_EQ(SegmentFromRider().y, -1);
  // The containers stay where they are; only what they hold moves.
  EXPECT_EQ(track->transform().position().x, 0);
  EXPECT_EQ(world->transform().position().x, 0);
  // The physics moved along: the segment's collider is found under its new place.
  auto hit = engine.physics().Raycast({at.x - 10, at.y + 5}, {0, -1}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->gameObject(), segment);
}

TEST_F(FloatingOriginTest, NoMoveNearTheOriginOrWhileSheIsOffHerPath) {
  struct Case {
    Vec3 at;
    bool following;
    bool moves;
  };
  for (Case c : {Case{{8100, 30, 0}, true, false}, Case{{9000, 0, 0}, false, false}, Case{{-9000, 0, 0}, true, true},
                 Case{{50, -8300, 0}, true, true}}) {
    shifts.clear();
    follower->follow = c.following;
    Place(c.at);
    Steps(1);
    EXPECT_EQ(shifts.size(), c.moves ? 1u : 0u) << c.at.x << ", " << c.at.y;
    EXPECT_FLOAT_EQ(SegmentFromRider().x, -10);
  }
}

}  // namespace
