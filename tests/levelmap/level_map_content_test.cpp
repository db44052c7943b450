/*
 * Checks the level content that ships with the game, then that broken variants of it are refused.
 * The first test loads the whole content directory and follows the names that tie map worlds,
 * level groups and blockers together. The second makes small text edits to levels.json and expects
 * each error to name the place in the file that is to blame.
 */
#include "levelmap/level_map_content.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "levelmap/level_run_settings.h"
#include "scenes/game_content.h"
#include "tests/platform/content_edits.h"

namespace {

namespace fs = std::filesystem;
const fs::path CONTENT = fs::path(PELKA_SOURCE_DIR) / "content";

TEST(LevelMapContentTest, TheShippedMapHasThreeWorldsOfEightLevelsWithTheSecondBlocked) {
  GameContent content = GameContent::Load(CONTENT);
  const LevelMapContent& levels = content.levels;
  // Has to stop the test on failure, because worlds 0 and 1 are indexed further down.
  ASSERT_GE(levels.map.worlds.size(), 3u);
  for (const MapWorldConfig& world : levels.map.worlds) {
    // A world refers to its group by name only; a misspelt name gives null here.
    const MapLevelGroup* group = levels.configuration.FindGroup(world.groupName);
    ASSERT_NE(group, nullptr) << world.groupName;
    EXPECT_GE(group->levels.size(), 8u) << world.groupName;
    for (const MapLevel& level : group->levels) {
      EXPECT_EQ(level.scene, "Game");
      EXPECT_NO_THROW(LevelRunSettings::Parse(level.arguments)) << level.name;
    }
  }
  EXPECT_FALSE(levels.map.worlds[0].IsBlocked());
  ASSERT_TRUE(levels.map.worlds[1].IsBlocked());
  const LevelLockedConfig& blocker = *levels.map.worlds[1].lockedLevelConfig;
  // The blocker has to stand before the first level of its own world, since that is the level it
  // unlocks.
  EXPECT_EQ(blocker.levelName, levels.configuration.FindGroup(levels.map.worlds[1].groupName)->levels[0].name);
  EXPECT_GT(blocker.price, 0);
  EXPECT_EQ(blocker.requirementId, "Stars");
  // The screens are levels of the package too, and a fresh profile can play the first level.
  EXPECT_NE(levels.configuration.FindLevel("MainMenu"), nullptr);
  EXPECT_NE(levels.configuration.FindLevel("Endless"), nullptr);
  EXPECT_TRUE(levels.configuration.FindGroup(levels.map.worlds[0].groupName)->levels[0].unlockedAtStart);
}

TEST(LevelMapContentTest, BadLevelFilesNameTheirPlace) {
  auto load = [](const fs::path& dir) {
    ContentFile file = ContentFile::Load(dir / "levels.json");
    // The function tells which segment names exist: "Lava" is unknown, everything else passes.
    LevelMapContent::Parse(file.Root(), [](const std::string& name) { return name != "Lava"; });
  };
  // Each row holds the text to replace, its replacement and the place the error must name, counted
  // from 0. Group 0 holds the screens, so W1_L2 is level 1 of group 1, and renaming it to W1_L1
  // blames the second of the two equal names. Without "Endless" no single entry is wrong, so the
  // error names all of /groups.
  ExpectEditsRefused(
      CONTENT, "levels.json",
      {{"\"name\": \"W1_L2\"", "\"name\": \"W1_L1\"", "/groups/1/levels/1/name"},
       {"\"type\": \"Level\"", "\"type\": \"Boss\"", "/groups/1/levels/0/type"},
       {"-segments Flat:3", "-segments Lava:3", "/groups/1/levels/0/arguments"},
       {"-difficulty 0.9 ", "-difficulty 9 ", "/groups/1/levels/0/arguments"},
       {"\"levelName\": \"W2_L1\"", "\"levelName\": \"W9_L1\"", "/map/worlds/1/lockedLevelConfig/levelName"},
       {"\"price\": 500", "\"price\": -1", "/map/worlds/1/lockedLevelConfig/price"},
       {"\"groupName\": \"World3\"", "\"groupName\": \"World9\"", "/map/worlds/2/groupName"},
       {"\"scene\": \"MainMenu\"", "\"scene\": \"MainMenu\", \"colour\": 1", "/groups/0/levels/0/colour"},
       {"\"name\": \"Endless\"", "\"name\": \"Endles\"", "/groups"}},
      load);
}

}  // namespace
