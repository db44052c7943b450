// The missions part of the headless run summary.
#include "missions/mission_summary.h"

#include <gtest/gtest.h>

#include "mission_fixture.h"

namespace {

class MissionSummaryTest : public MissionFixture {};

TEST_F(MissionSummaryTest, ReportsTheLevelAtBothEndsAndTheMissionsOfTheEnd) {
  Level first = JumpLevel(1, "l1", 1, 3, MissionType::Accumulated);
  // With a target of four, the single landing of the second run is 1 of 4, the 25 percent expected
  // below, so this level stays open and is the end level.
  Level second = JumpLevel(2, "l2", 4, 3, MissionType::Accumulated);
  Load({&first, &second});
  // Index and number are read before the first run, because its OnRoundEnd moves the system on to
  // the second level and the start can't be read from it afterwards.
  int startIndex = system->currentIndex();
  int startNumber = system->currentLevelNumber();
  system->StartTrackingMissions();
  Landings(1);
  system->OnRoundEnd();
  system->StartTrackingMissions();
  Landings(1);
  system->OnRoundEnd();

  nlohmann::json out = nlohmann::json::object();
  WriteMissionSummary(*system, startIndex, startNumber, system->completedInPlay(), out);
  EXPECT_EQ(out["missionLevel"], nlohmann::json::parse(R"({"start": {"index": 0, "levelNumber": 1},
                                                            "end": {"index": 1, "levelNumber": 2}})"));
  EXPECT_EQ(out["missionsCompleted"], nlohmann::json::parse(R"(["l1a", "l1b", "l1c"])"));
  ASSERT_EQ(out["missions"].size(), 3u);
  EXPECT_EQ(out["missions"][0], nlohmann::json::parse(R"({"id": "l2a", "completed": false, "percent": 25})"));
}

}  // namespace
