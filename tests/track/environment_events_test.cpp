#include <gtest/gtest.h>

#include "common/pelka_constants.h"
#include "common/pelka_layers.h"
#include "platform/physics/physics_layers.h"
#include "track/environment_event_tracker.h"
#include "track/environment_trigger.h"
#include "track/time_trigger.h"
#include "track_fixture.h"

namespace {

class EnvironmentEventsTest : public TrackFixture {
 protected:
  EnvironmentEventsTest() {
    tracker = Make("tracker").AddComponent<EnvironmentEventTracker>();
    tracker->onForestPass.Add([this] { ++forest; });
    tracker->onRidePlatform.Add([this] { ++platform; });
  }

  EnvironmentEventTracker* tracker = nullptr;
  int forest = 0;
  int platform = 0;
};

TEST_F(EnvironmentEventsTest, TriggerReportsEveryEntryOfTheEnvironmentLayerOnly) {
  scene->BeginBuild();
  GameObject& volume = Make("forest", nullptr, {10, 0, 0});
  volume.AddComponent<BoxCollider>(Vec2{2, 2})->SetTrigger(true);
  auto* trigger = volume.AddComponent<EnvironmentTrigger>();
  trigger->eventType = EnvironmentEvent::ForestPass;
  scene->EndBuild();
  auto& env = Record(PelkaConstants::ENVIRONMENT_TRIGGER);
  GameObject& rider = Mover("rider", PelkaLayers::PELKA, {0, 0, 0});
  GameObject& sensor = Mover("sensor", EnvironmentTrigger::ENVIRONMENT_LAYER, {0, 0, 0});
  Steps(2);
  rider.transform().SetPosition({10, 0, 0});
  Steps(3);
  EXPECT_EQ(forest, 0);
  for (int entry = 1; entry <= 2; ++entry) {
    sensor.transform().SetPosition({10, 0, 0});
    Steps(3);  // staying inside reports nothing more
    EXPECT_EQ(forest, entry);
    sensor.transform().SetPosition({0, 0, 0});
    Steps(2);
  }
  ASSERT_EQ(env.size(), 2u);
  EXPECT_EQ(env[0].sender, trigger);
  EXPECT_EQ(env[0].text, "ForestPass");
}

TEST_F(EnvironmentEventsTest, TrackerMatchesNamesExactly) {
  MessageBus& bus = engine.messageBus();
  bus.Publish(PelkaConstants::ENVIRONMENT_TRIGGER, nullptr, "OnPlatformRide");
  EXPECT_EQ(platform, 1);
  bus.Publish(PelkaConstants::ENVIRONMENT_TRIGGER, nullptr, "onRidePlatform");
  bus.Publish(PelkaConstants::ENVIRONMENT_TRIGGER, nullptr, 6);  // a number is no name
  EXPECT_EQ(platform, 1);
  bus.Publish(PelkaConstants::ENVIRONMENT_TRIGGER, nullptr, EnvironmentEventData(EnvironmentEvent::OnPlatformRide));
  EXPECT_EQ(platform, 2);
  tracker->gameObject().Destroy();
  Steps(1);
  bus.Publish(PelkaConstants::ENVIRONMENT_TRIGGER, nullptr, "OnPlatformRide");
  EXPECT_EQ(platform, 2);
}

class TimeTriggerTest : public TrackFixture {
 protected:
  // A Dusk point at `at` and a sun (kinematic, tagged) at `sunAt`; every announcement is recorded.
  GameObject& DuskPointAndSun(Vec3 at, Vec3 sunAt) {
    scene->BeginBuild();
    GameObject& point = Make("dusk", nullptr, at);
    point.AddComponent<BoxCollider>(Vec2{1, 1})->SetTrigger(true);
    point.AddComponent<TimeTrigger>()->timeToTrigger = TimeEvent::Dusk;
    scene->EndBuild();
    changes = &Record(PelkaConstants::TIME_CHANGED);
    GameObject& sun = Mover("sun", PhysicsLayers::DEFAULT, sunAt);
    sun.SetTag("Sun");
    return sun;
  }

  std::vector<Received>* changes = nullptr;
};

TEST_F(TimeTriggerTest, FiresOnlyWhileTheSunSitsOnThePointToTwoDecimals) {
  GameObject& sun = DuskPointAndSun({12.344f, 3.0f, 0}, {0, 0, 0});
  auto& changes = *this->changes;
  GameObject& other = Mover("other", PhysicsLayers::DEFAULT, {12.34f, 3.001f, 0});
  Steps(2);
  EXPECT_TRUE(changes.empty()) << "an untagged object on the point";
  other.SetActive(false);

  struct Case {
    Vec3 at;
    bool fires;
  };
  for (Case c : {Case{{12.35f, 3.0f, 0}, false}, Case{{12.34f, 3.001f, 0}, true}, Case{{12.344f, 3.006f, 0}, false}}) {
    changes.clear();
    sun.transform().SetPosition(c.at);
    Steps(2);  // two frames hold at least one physics step
    EXPECT_EQ(!changes.empty(), c.fires) << c.at.x << ", " << c.at.y;
    if (!changes.empty()) {
      EXPECT_EQ(changes[0].text, "Dusk");
    }
  }
}

// The sun moves less than the rounding step per physics step, so it can sit on a point for several
// steps in a row: one pass announces the phase once, the next pass again.
TEST_F(TimeTriggerTest, OnePassOfTheSunAnnouncesThePhaseOnce) {
  GameObject& sun = DuskPointAndSun({12.34f, 3.0f, 0}, {11.9f, 3.0f, 0});
  for (int pass = 1; pass <= 2; ++pass) {
    for (float x : {11.9f, 12.338f, 12.34f, 12.342f, 12.5f}) {
      sun.transform().SetPosition({x, 3.0f, 0});
      Steps(3);  // at least two physics steps at each place
    }
    EXPECT_EQ(changes->size(), static_cast<size_t>(pass)) << "pass " << pass;
    sun.transform().SetPosition({20, 3.0f, 0});  // out of the volume: the pass is over
    Steps(3);
  }
}

}  // namespace
