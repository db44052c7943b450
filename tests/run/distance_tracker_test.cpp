#include "run/distance_tracker.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/pelka_constants.h"
#include "platform/core/game_object.h"
#include "platform/core/message_bus.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/storage/preferences.h"
#include "platform/storage/world_variable_store.h"
#include "run/accumulated_distance_checker.h"
#include "run/result_variables.h"
#include "worldvars/world_variable_data.h"
#include "worldvars/world_variable_dispatcher.h"

namespace {

constexpr float FRAME = 1 / 60.f;

class DistanceFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.scenes().Register("T", [](Scene&) {});
    scene = &engine.scenes().LoadSceneNow("T");
    distance = engine.worldVariables().Add({.name = PelkaConstants::WORLD_DISTANCE});
    accumulated = engine.worldVariables().Add({.name = PelkaConstants::WORLD_ACCUMULATED_DISTANCE, .start = 14000});
    spawned = engine.worldVariables().Add({.name = ResultVariables::MYSTERY_BOX_SPAWNED});
  }

  DistanceTracker& AddRider() {
    scene->BeginBuild();
    GameObject& rider = scene->CreateObject("Pelka");
    auto* tracker = rider.AddComponent<DistanceTracker>();
    scene->EndBuild();
    return *tracker;
  }

  void MoveTo(DistanceTracker& tracker, float x) {
    tracker.transform().SetPosition({x, 0, 0});
    engine.Step(FRAME);
  }

  Engine engine;
  Scene* scene = nullptr;
  WorldVariable* distance = nullptr;
  WorldVariable* accumulated = nullptr;
  WorldVariable* spawned = nullptr;
};

TEST_F(DistanceFixture, DistanceIsCutToWholeUnitsAndReportedEveryTenthFrame) {
  DistanceTracker& tracker = AddRider();
  std::vector<int> reports;
  tracker.onDistanceUpdate.Add([&](int d) { reports.push_back(d); });
  engine.Step(FRAME);  // starts at the origin
  for (int frame = 2; frame <= 9; ++frame) MoveTo(tracker, 123.9f);
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(distance->Value(), 123);
  MoveTo(tracker, 123.9f);
  EXPECT_EQ(reports, std::vector<int>{123});
  // The cross-run counter gets the rounded distance, not the cut one.
  EXPECT_EQ(accumulated->Value(), 14000 + 124);
}

TEST(DistanceTrackerRounding, HalvesGoToTheEvenNeighbour) {
  struct Case {
    double value;
    int expected;
  };
  const Case cases[] = {{0.5, 0},  {1.5, 2},  {2.5, 2},   {3.5, 4},          {2.49, 2},
                        {2.51, 3}, {-0.5, 0}, {-1.5, -2}, {1e12, 2147483647}};
  for (const Case& c : cases) EXPECT_EQ(DistanceTracker::RoundHalfToEven(c.value), c.expected) << c.value;
}

// The counter crosses 15000 when the run reaches 1000 units; it is reset there, and again on every
// later frame of the run, and a box is asked for unless one already appeared in this run.
TEST_F(DistanceFixture, MysteryBoxIsReleasedAtTheMark) {
  struct Case {
    const char* name;
    bool pending;
    int boxSpawned;
    int valueAt900;
    int valueAt1000;
    int valueAt1200;
    bool spawnRequested;
  };
  const Case cases[] = {
      {"fresh", false, 0, 14900, 0, 0, true},
      {"box already out this run", false, 1, 14900, 0, 0, false},
      {"placed box waiting", true, 0, 14000, 14000, 14000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.scenes().LoadSceneNow("T");
    scene = engine.scenes().activeScene();
    engine.preferences().DeleteAll();
    engine.preferences().SetBool(PickableConstants::PENDING_MYSTERY_BOX, c.pending);
    spawned->SetDirect(c.boxSpawned);
    accumulated->SetDirect(14000);
    scene->BeginBuild();
    scene->CreateObject("Checker").AddComponent<AccumulatedDistanceChecker>();
    scene->EndBuild();
    DistanceTracker& tracker = AddRider();
    engine.Step(FRAME);
    for (float x = 100; x <= 900; x += 100) MoveTo(tracker, x);
    EXPECT_EQ(accumulated->Value(), c.valueAt900);
    EXPECT_FALSE(engine.preferences().GetBool(PickableConstants::SPAWN_MYSTERY_BOX));
    MoveTo(tracker, 1000);
    EXPECT_EQ(accumulated->Value(), c.valueAt1000);
    EXPECT_EQ(engine.preferences().GetBool(PickableConstants::SPAWN_MYSTERY_BOX), c.spawnRequested);
    MoveTo(tracker, 1100);
    MoveTo(tracker, 1200);
    EXPECT_EQ(accumulated->Value(), c.valueAt1200);
    if (!c.pending) continue;
    // Once the waiting box is collected the counter moves on within the same run, past the mark.
    engine.preferences().SetBool(PickableConstants::PENDING_MYSTERY_BOX, false);
    MoveTo(tracker, 1300);
    EXPECT_EQ(accumulated->Value(), 0);
    EXPECT_TRUE(engine.preferences().GetBool(PickableConstants::SPAWN_MYSTERY_BOX));
  }
}

// The store keeps one listener per variable; a dispatcher on the same variable must still hear every
// change, in order, whichever of the two attached first.
TEST_F(DistanceFixture, CheckerAndDispatcherShareTheVariable) {
  for (bool dispatcherFirst : {true, false}) {
    SCOPED_TRACE(dispatcherFirst ? "dispatcher first" : "checker first");
    engine.scenes().LoadSceneNow("T");
    scene = engine.scenes().activeScene();
    accumulated->SetDirect(14990);
    std::vector<std::pair<int, int>> seen;
    ListenerId id =
        engine.messageBus().Listen("WORLD_VARIABLE_CHANGED_ACCUMULATEDDISTANCE", nullptr, [&](const Message& m) {
          const auto* data = m.data.Get<BraceUI::WorldVariableData<int>>();
          seen.push_back({data->newValue, data->oldValue});
        });
    scene->BeginBuild();
    GameObject& holder = scene->CreateObject("Vars");
    auto addDispatcher = [&] {
      holder.AddComponent<BraceUI::WorldVariableDispatcher>()->variableName =
          PelkaConstants::WORLD_ACCUMULATED_DISTANCE;
    };
    if (dispatcherFirst) addDispatcher();
    holder.AddComponent<AccumulatedDistanceChecker>();
    if (!dispatcherFirst) addDispatcher();
    scene->EndBuild();

    accumulated->SetDirect(15010);
    std::vector<std::pair<int, int>> expected{{15010, 14990}, {0, 15010}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(accumulated->Value(), 0);
    engine.messageBus().StopListening(id);
  }
  // Unloading the scene detached both, so the store is left without a dangling listener.
  engine.scenes().LoadSceneNow("T");
  EXPECT_EQ(accumulated->Listener(), nullptr);
}

TEST_F(DistanceFixture, FromACrashUntilSheRidesAgainTheDistanceStandsStill) {
  DistanceTracker& tracker = AddRider();
  engine.Step(FRAME);
  MoveTo(tracker, 40.5f);
  int accumulatedAtCrash = accumulated->Value();
  tracker.StopCounting();
  // Her body falls into a gap while the offer and the results are up.
  for (float y : {-5.0f, -20.0f, -30.0f}) {
    tracker.transform().SetPosition({41, y, 0});
    engine.Step(FRAME);
  }
  EXPECT_EQ(distance->Value(), 40);
  EXPECT_EQ(accumulated->Value(), accumulatedAtCrash);
  // Continued on the path after the gap.
  tracker.StartCounting();
  MoveTo(tracker, 46.2f);
  EXPECT_EQ(distance->Value(), 46);
  EXPECT_EQ(accumulated->Value(), accumulatedAtCrash + 6);
}

}  // namespace
