/*
 * Checks the progress kept for a level map: locked and completed flags, named properties, strings
 * and the current level. Most tests start from the configuration built by TwoWorlds. Those about
 * storage run one engine on a temporary directory, let it go, and open a second engine on the same
 * directory to see what was kept. The text test uses ExportText to compare whole profiles at once.
 */
#include "platform/levelmap/level_map_package.h"

#include <gtest/gtest.h>

#include "platform/core/scene_manager.h"
#include "platform/engine/engine.h"
#include "tests/platform/save_test_support.h"
#include "tests/platform/scoped_temp_dir.h"

namespace {

// The level repeats the name and id of its group, so both must match the group it is put into.
MapLevel Make(std::string name, LevelType type, std::string scene, std::string group, int id) {
  MapLevel l;
  l.name = std::move(name);
  l.type = type;
  l.scene = std::move(scene);
  l.group = {std::move(group), id};
  return l;
}

// The order of groups and levels is the order of play. W1_Bonus stands between two levels of type
// Level so that a search for the next one has something to skip, and World2 gives it a group
// border to cross.
LevelConfiguration TwoWorlds() {
  LevelConfiguration c;
  c.groups.push_back({"Menus", 0, {Make("MainMenu", LevelType::Other, "MainMenu", "Menus", 0)}});
  MapLevelGroup w1{"World1", 1, {}};
  w1.levels.push_back(Make("W1_1", LevelType::Level, "Game", "World1", 1));
  w1.levels.back().unlockedAtStart = true;
  w1.levels.push_back(Make("W1_Bonus", LevelType::Extra, "Game", "World1", 1));
  w1.levels.push_back(Make("W1_2", LevelType::Level, "Game", "World1", 1));
  c.groups.push_back(std::move(w1));
  c.groups.push_back({"World2", 2, {Make("W2_1", LevelType::Level, "Game", "World2", 2)}});
  return c;
}

// Engines given the same directory one after the other share their saved data.
EngineOptions InDir(const ScopedTempDir& dir) {
  EngineOptions o;
  o.dataDir = dir.Path().string();
  return o;
}

TEST(LevelMapPackageTest, AbsentFlagsStayAbsentAndStartUnlocksAreStored) {
  LevelMapPackage package;
  package.SetConfiguration(TwoWorlds());
  // An absent flag differs from a false one: W1_1 has false stored because it is unlocked at the
  // start, while W1_2 has nothing stored and reads as nullopt.
  EXPECT_EQ(package.GetLocked("W1_1"), std::optional<bool>(false));
  EXPECT_EQ(package.GetLocked("W1_2"), std::nullopt);
  EXPECT_EQ(package.GetCompleted("W1_1"), std::nullopt);
  EXPECT_EQ(package.GetProperty("W1_1", "star_1"), std::nullopt);
  EXPECT_FALSE(package.HasProfileString("fresh_unlocked_level"));
}

TEST(LevelMapPackageTest, NextLevelSkipsOtherTypesAndCrossesGroups) {
  LevelConfiguration c = TwoWorlds();
  EXPECT_EQ(c.NextLevel("W1_1", LevelType::Level)->name, "W1_2");
  EXPECT_EQ(c.NextLevel("W1_2", LevelType::Level)->name, "W2_1");
  // The last level and an unknown name both give null.
  EXPECT_EQ(c.NextLevel("W2_1", LevelType::Level), nullptr);
  EXPECT_EQ(c.NextLevel("Nowhere", LevelType::Level), nullptr);
}

TEST(LevelMapPackageTest, ProfileAndPlaceSurviveARestart) {
  ScopedTempDir dir;
  {
    Engine engine(InDir(dir));
    LevelMapPackage& p = engine.levelMap();
    p.SetConfiguration(TwoWorlds());
    p.SetCompleted("W1_1", true);
    p.SetLocked("W1_2", false);
    // Stored as false on purpose: it must come back as false and not as absent.
    p.SetProperty("W1_1", "star_2", false);
    p.SetProperty("W1_1", "star_1", true);
    p.SetProfileString("fresh_unlocked_level", "W1_2");
    p.SetCurrentLevel("W1_1");
    EXPECT_TRUE(p.Save());
  }
  Engine engine(InDir(dir));
  // No configuration is set on this engine, so what is read below comes from the saved data.
  LevelMapPackage& p = engine.levelMap();
  EXPECT_EQ(p.GetCompleted("W1_1"), std::optional<bool>(true));
  EXPECT_EQ(p.GetLocked("W1_2"), std::optional<bool>(false));
  EXPECT_EQ(p.GetCompleted("W1_2"), std::nullopt);
  EXPECT_EQ(p.GetProperty("W1_1", "star_1"), std::optional<bool>(true));
  EXPECT_EQ(p.GetProperty("W1_1", "star_2"), std::optional<bool>(false));
  EXPECT_EQ(p.GetProfileString("fresh_unlocked_level"), "W1_2");
  EXPECT_EQ(p.CurrentLevelName(), "W1_1");
}

TEST(LevelMapPackageTest, LoadMakesTheLevelCurrentAndLoadsItsScene) {
  Engine engine;
  // A level's scene is loaded by name, so "Game" must be registered before W1_1 can be loaded.
  engine.scenes().Register("Game", [](Scene&) {});
  engine.scenes().Register("MainMenu", [](Scene&) {});
  LevelMapPackage& p = engine.levelMap();
  p.SetConfiguration(TwoWorlds());
  auto op = p.LoadLevelAsync("W1_1");
  ASSERT_TRUE(op);
  // The current level changes with the call itself, before the scene load has been processed.
  EXPECT_EQ(p.CurrentLevelName(), "W1_1");
  engine.scenes().ProcessPending();
  engine.scenes().ProcessPending();
  EXPECT_TRUE(op->isDone());
  // Goes from W1_1 to W1_2, past the bonus level, and W1_1 becomes the last one played.
  ASSERT_TRUE(p.LoadNextLevelAsync());
  EXPECT_EQ(p.CurrentLevelName(), "W1_2");
  EXPECT_EQ(p.LastPlayedLevelName(), "W1_1");
  // An unknown level gives no operation and leaves the current level as it was.
  EXPECT_EQ(p.LoadLevelAsync("Nowhere"), nullptr);
  EXPECT_EQ(p.CurrentLevelName(), "W1_2");
}

TEST(LevelMapPackageTest, TextFormRoundTripsAndABadImportChangesNothing) {
  LevelMapPackage from;
  from.SetConfiguration(TwoWorlds());
  from.SetCompleted("W1_1", true);
  from.SetProperty("W1_1", "star_3", true);
  from.SetProfileString("fresh_completed_level", "W1_1");
  LevelMapPackage to;
  to.SetConfiguration(TwoWorlds());
  to.ImportText(from.ExportText());
  EXPECT_EQ(to.ExportText(), from.ExportText());

  // Each text breaks one rule: it must be JSON, with an object at the top; a flag must be true or
  // false, not 1; the properties of a level must form an object; a string entry must be text;
  // unknown sections, empty level names and repeated keys are refused.
  const char* bad[] = {"not json",
                       "[]",
                       R"({"levels":{"W1_1":{"locked":1}}})",
                       R"({"levels":{"W1_1":{"stars":true}}})",
                       R"({"strings":{"fresh_completed_level":3}})",
                       R"({"other":{}})",
                       R"({"levels":{"":{}}})",
                       R"({"levels":{"W1_1":{"locked":true,"locked":false}}})"};
  for (const char* text : bad) {
    EXPECT_THROW(to.ImportText(text), LevelProfileError) << text;
    // The whole profile is compared, because the faulty part may come late: the last text holds a
    // valid "locked" before the repeated one, and even that must not be applied.
    EXPECT_EQ(to.ExportText(), from.ExportText()) << text;
  }
  // Ten thousand nested arrays must end in the same error instead of using up the stack.
  std::string deep = R"({"levels":)" + std::string(10000, '[') + std::string(10000, ']') + "}";
  EXPECT_THROW(to.ImportText(deep), LevelProfileError);
}

// Rows that are no flags of ours are skipped, and the rest of the profile still loads.
TEST(LevelMapPackageTest, StoredRowsThatDoNotReadAreSkipped) {
  ScopedTempDir dir;
  {
    // This run also creates the tables that the inserts below need. Save isn't called, yet the
    // flag is expected back after the engine is gone.
    Engine engine(InDir(dir));
    engine.levelMap().SetCompleted("W1_1", true);
  }
  {
    RawConnection save(dir / "save.db");
    ASSERT_TRUE(save.Exec("INSERT INTO levelmap_levels VALUES ('W1_2', 'yes', NULL)"));
    ASSERT_TRUE(save.Exec("INSERT INTO levelmap_levels VALUES ('W1_3', 7, 1)"));
    // A bad property row must not take the good star_2 row of the same level with it.
    ASSERT_TRUE(save.Exec("INSERT INTO levelmap_properties VALUES ('W1_1', 'star_1', 'x')"));
    ASSERT_TRUE(save.Exec("INSERT INTO levelmap_properties VALUES ('W1_1', 'star_2', 1)"));
  }
  Engine engine(InDir(dir));
  LevelMapPackage& p = engine.levelMap();
  EXPECT_EQ(p.GetCompleted("W1_1"), std::optional<bool>(true));
  EXPECT_EQ(p.GetLocked("W1_2"), std::nullopt);
  EXPECT_EQ(p.GetCompleted("W1_3"), std::nullopt);
  EXPECT_EQ(p.GetProperty("W1_1", "star_1"), std::nullopt);
  EXPECT_EQ(p.GetProperty("W1_1", "star_2"), std::optional<bool>(true));
}

}  // namespace
