// The mission ladder content: the shipped file, and errors that name the place of a mistake.
#include "missions/mission_content.h"

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "missions/mission_system.h"
#include "platform/core/content.h"

namespace {

// The file name is only a label for the parsed text; nothing is read from disk. A mistake in the
// text comes out as a ContentError, either from the JSON step or from the mission rules.
MissionContent Parse(const std::string& text) {
  return MissionContent::Parse(ContentFile::Parse(text, "missions.json").Root());
}

// The extra text goes in unchecked right after targetValue, so it must bring its own leading
// comma, as in the case that adds a typeToTrack field to a jump goal.
std::string Goal(const std::string& id, const std::string& extra = "") {
  return R"({"kind": "JumpGoal", "ID": ")" + id + R"(", "goalType": "Jump", "targetValue": 3)" + extra + "}";
}

// The goal is pasted between the array brackets as raw JSON, so broken or unknown goals can be
// passed in as well.
std::string Mission(const std::string& id, const std::string& goal) {
  return R"({"ID": ")" + id +
         R"(", "missionDescription": "d", "missionType": "Single", "coinReward": 5, "missionGoals": [)" + goal + "]}";
}

// Builds a complete ladder with one level and one endless level of three missions each. Only the
// first goal and the endless number vary, so an error can come from nowhere else. The other goals
// already use the IDs b1, c1, x1, y1 and z1; a first goal with one of these makes a duplicate on
// purpose.
std::string File(const std::string& firstGoal, int endlessNumber = 401) {
  return R"({"levels": [{"levelNumber": 1, "missionsThisLevel": [)" + Mission("a", firstGoal) + "," +
         Mission("b", Goal("b1")) + "," + Mission("c", Goal("c1")) + R"(]}], "endlessLevel": {"levelNumber": )" +
         std::to_string(endlessNumber) + R"(, "missionsThisLevel": [)" + Mission("x", Goal("x1")) + "," +
         Mission("y", Goal("y1")) + "," + Mission("z", Goal("z1")) + "]}}";
}

TEST(MissionContentTest, ShippedLadderUsesEveryGoalTypeWithRisingRewards) {
  // The source directory macro is a string literal that the compiler joins to the path, so the
  // shipped file is read from the source tree, whatever the working directory is.
  MissionContent content = MissionContent::Load(PELKA_SOURCE_DIR "/content/missions.json");
  ASSERT_GE(content.levels.size(), 12u);
  ASSERT_NE(content.Endless(), nullptr);
  EXPECT_GT(content.Endless()->levelNumber, MissionSystem::LAST_LADDER_LEVEL_NUMBER);
  std::set<std::string> kinds;
  std::set<MissionType> types;
  // Levels are compared by their best single coin reward, not by their sum. Equal rewards pass:
  // bests of 30, 30, 40 are fine, while 30 followed by 20 fails and names the level.
  int lastReward = 0;
  for (const Level& level : content.levels) {
    EXPECT_EQ(level.missionsThisLevel.size(), 3u);
    int best = 0;
    for (const MissionData& m : level.missionsThisLevel) {
      types.insert(m.missionType);
      best = std::max(best, m.coinReward);
      for (const auto& g : m.missionGoals) kinds.insert(g->TypeName());
    }
    EXPECT_GE(best, lastReward) << "level " << level.levelNumber;
    lastReward = best;
  }
  // The set drops repeats, so this counts distinct goal kinds over the ladder levels; the endless
  // level is not part of the loop. A new goal kind has to appear in the shipped ladder and raise
  // this number.
  EXPECT_EQ(kinds.size(), 18u);
  EXPECT_TRUE(types.contains(MissionType::Accumulated));
  EXPECT_TRUE(types.contains(MissionType::Single));
}

TEST(MissionContentTest, ShippedLadderPaysGemsAndSaysWhatSpeedMissionsCount) {
  MissionContent content = MissionContent::Load(PELKA_SOURCE_DIR "/content/missions.json");
  std::vector<const Level*> levels = content.LevelPointers();
  // The endless level is kept apart from the ladder list, so it is added by hand to come under the
  // same checks.
  levels.push_back(content.Endless());
  for (const Level* level : levels) {
    int gems = 0;
    for (const MissionData& m : level->missionsThisLevel) {
      gems += m.gemReward;
      bool countsBoosts = false;
      for (const auto& g : m.missionGoals) countsBoosts = countsBoosts || std::string(g->TypeName()) == "SpeedGoal";
      // A boost goal counts combo landings as well as pickups; the text must not promise pickups only.
      if (countsBoosts) {
        EXPECT_NE(m.missionDescription.find("combo"), std::string::npos) << m.ID << ": " << m.missionDescription;
      }
    }
    // Play earns the gems a continue costs: every level pays some.
    EXPECT_GT(gems, 0) << "level " << level->levelNumber;
  }
}

TEST(MissionContentTest, MistakesNameTheirPlace) {
  struct Case {
    std::string text;
    std::string error;
  };
  // Each expected error is a path into the JSON with indices counted from zero, followed by the
  // reason. A duplicate is reported where the ID turns up the second time: b1 is given to mission
  // 0 first, so the path names mission 1. The endless number 400 is just one too low, as the
  // default of 401 passes.
  const Case cases[] = {
      {File(Goal("b1")), "/levels/0/missionsThisLevel/1/missionGoals/0/ID: duplicate ID \"b1\""},
      {File(Goal("a1", R"(, "typeToTrack": "Wave")")),
       "/levels/0/missionsThisLevel/0/missionGoals/0/typeToTrack: unknown field"},
      {File(R"({"kind": "FlyGoal", "ID": "a1", "goalType": "Jump", "targetValue": 1})"),
       "/levels/0/missionsThisLevel/0/missionGoals/0/kind: unknown goal kind \"FlyGoal\""},
      {File(R"({"kind": "TrickGoal", "ID": "a1", "goalType": "Jump", "targetValue": 1})"),
       "/levels/0/missionsThisLevel/0/missionGoals/0/typeToTrack: missing field"},
      {File(R"({"kind": "JumpGoal", "ID": "a1", "goalType": "Jump", "targetValue": 0})"),
       "/levels/0/missionsThisLevel/0/missionGoals/0/targetValue: must be from 1 to 1000000000, got 0"},
      {File(Goal("CurrentLevel")), "missionGoals/0/ID: \"CurrentLevel\" is a reserved preference key"},
      {File(Goal("a1"), 400), "/endlessLevel/levelNumber: the endless level's number must be above 400"},
      {R"({"levels": [{"levelNumber": 1, "missionsThisLevel": [{"ID": "a", "missionDescription": "d", "missionType": "Single",
           "coinReward": 5, "gemReward": -2, "missionGoals": [)" +
           Goal("a1") + "]}]}]}",
       "/levels/0/missionsThisLevel/0/gemReward: must be from 0 to 1000000, got -2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    try {
      Parse(c.text);
      // Reached only if Parse returns normally, so a mistake that is silently accepted fails the
      // case.
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
      // The search looks for a part of the message, because some cases leave out the start of the
      // path and the message may carry more around it.
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
  }
}

}  // namespace
