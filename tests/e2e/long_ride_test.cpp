// Long rides: the world re-centred under the rider rides on as before, and the chain of segments
// stays bounded whatever the tutorial and the limit.
#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "autopilot/headless_run.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/engine/engine.h"
#include "platform/spline/spline_follower.h"
#include "platform/view/follow_camera.h"
#include "run/distance_tracker.h"
#include "tests/e2e/edited_content.h"
#include "track/floating_origin.h"

namespace {

namespace fs = std::filesystem;

const fs::path CONTENT = fs::path(PELKA_SOURCE_DIR) / "content";

class LongRideTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetQuiet(true); }
  void TearDown() override { Log::SetQuiet(false); }
};

// What the player sees and counts, read after every frame.
struct Look {
  float distance = 0;
  Vec2 cameraFromRider;
  bool riding = false;
  int shifts = 0;
};

// With a re-centre every few dozen metres the ride is the same ride: the distance and the view run
// on without a jump where the world moved, and it gets as far as a ride that is never re-centred.
TEST_F(LongRideTest, ARideRecentredEveryFewMetresRidesOnAsBefore) {
  constexpr float CLOSE = 60;
  HeadlessOptions o{.seed = 3, .seconds = 240, .skill = 1, .continues = 100, .contentDir = CONTENT};
  nlohmann::json plain = HeadlessRun::Run(o);

  Look last;
  int shiftsSeen = 0;
  float farthest = 0;
  o.onFrame = [&](Engine& engine) {
    auto* origin = engine.scenes().FindObjectOfType<FloatingOrigin>();
    auto* distance = engine.scenes().FindObjectOfType<DistanceTracker>();
    auto* camera = engine.scenes().FindObjectOfType<FollowCamera>();
    ASSERT_TRUE(origin && distance && camera);
    origin->recentreDistance = CLOSE;
    Vec3 rider = distance->transform().position();
    farthest = std::max(farthest, std::max(std::fabs(rider.x), std::fabs(rider.y)));
    Look now{distance->distanceTraveled, camera->focusPoint() - rider.xy(), origin->follower->follow,
             origin->shiftCount};
    if (now.shifts != last.shifts && last.riding && now.riding) {
      ++shiftsSeen;
      EXPECT_NEAR(now.distance, last.distance, 1.0f) << "frame " << engine.time().frameCount();
      EXPECT_LT((now.cameraFromRider - last.cameraFromRider).Length(), 1.0f) << "frame " << engine.time().frameCount();
    }
    last = now;
  };
  nlohmann::json recentred = HeadlessRun::Run(o);

  EXPECT_GT(shiftsSeen, 20);
  EXPECT_LT(farthest, 3 * CLOSE) << "a jump may carry her past the distance, no more";
  EXPECT_EQ(recentred["endedBy"], plain["endedBy"]);
  EXPECT_NEAR(recentred["distance"].get<double>(), plain["distance"].get<double>(),
              0.05 * plain["distance"].get<double>());
  EXPECT_NEAR(recentred["segmentsSpawned"].get<double>(), plain["segmentsSpawned"].get<double>(),
              0.05 * plain["segmentsSpawned"].get<double>());
  EXPECT_EQ(recentred["segmentsLive"], plain["segmentsLive"]);
}

// The tutorial lays three segments at once; with a limit of three the chain used to outgrow the
// limit and was never cut again.
TEST_F(LongRideTest, ALimitBelowTheTutorialStillKeepsTheChainShort) {
  constexpr int LIMIT = 3;
  HeadlessOptions o{.seed = 1, .seconds = 600, .continues = 100};
  o.contentDir =
      ContentWithSegments("limit3", [&](nlohmann::json& segments) { segments["segmentCountLimit"] = LIMIT; });
  nlohmann::json s = HeadlessRun::Run(o);
  fs::remove_all(o.contentDir);
  EXPECT_GT(s["segmentsSpawned"].get<int>(), 100);
  // The three laid ahead of her stay until she has passed them.
  EXPECT_LE(s["segmentsLive"].get<int>(), LIMIT + 2);
}

}  // namespace
