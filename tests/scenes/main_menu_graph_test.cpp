// The real "MainMenu" scene's graph: the menu's music by the hour, the menus' back handler live,
// and, once the run starts loading, no back handler and no touches on the menu; its loading
// screen: Play loads the endless run, a level pressed on the map loads that level, each through the
// menu's loader once the loading tip could be read; and the entry that rides the map's next level.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio/menu_music.h"
#include "levelmap/level_run.h"
#include "levelmap/level_scene_actions.h"
#include "levelmap/level_scene_loader.h"
#include "levelmap/level_selection.h"
#include "platform/audio/sound_manager.h"
#include "platform/flow/fsm_state.h"
#include "platform/levelmap/level_map_package.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_graphic_raycaster.h"
#include "platform/ui/ui_text.h"
#include "scenes/next_level_entry.h"
#include "tests/scenes/menu_scene_fixture.h"

namespace {

class MainMenuGraphTest : public MenuSceneFixture {
 protected:
  MainMenuGraphTest() {
    engine.sound().eventFired.Add([this](std::string_view e) { fired.emplace_back(e); });
    LoadMenu(5);
  }

  std::vector<std::string> fired;
};

TEST_F(MainMenuGraphTest, TheMenuPlaysItsHoursMusicAndGoesQuietForTheLoad) {
  std::string hour = MenuMusic::ForHour(MenuMusic::LocalHour());
  EXPECT_NE(std::find(fired.begin(), fired.end(), hour), fired.end()) << hour;
  GameObject* back = scene->Find("AndroidBackMain");
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->activeInHierarchy());

  Flow().SetState("MainMenu");
  Steps(2);
  Flow().SetState("Loading");
  Steps(2);
  EXPECT_FALSE(back->activeInHierarchy());
  GameObject* canvas = scene->Find("MenuCanvas");
  ASSERT_NE(canvas, nullptr);
  EXPECT_FALSE(canvas->GetComponent<UiGraphicRaycaster>()->enabled());
}

TEST_F(MainMenuGraphTest, PlayLoadsTheEndlessRunAndALevelPressedOnTheMapLoadsThatLevel) {
  const struct {
    const char* screen;
    const char* button;
    const char* load;
    const char* level;
    bool levelRun;
  } cases[] = {{"MainMenu", "PlayButton", "LoadRun", "Endless", false},
               {"Map", "Level_W1_L1", "LoadChosen", "W1_L1", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    StateMachineHost& flow = Flow();
    StateMachineHost& loads = Flow(main_menu_scene::LOAD_FLOW);
    LevelSceneLoader* loader = scene->FindObjectOfType<LevelSceneLoader>();
    ASSERT_NE(loader, nullptr);
    flow.SetState(c.screen);
    Steps(90);
    engine.gestures().QueueButton(c.button);
    Steps(2);
    ASSERT_EQ(flow.activeStateName(), "Loading");
    // Nothing is asked while the tip is read.
    Steps(30);
    EXPECT_EQ(loads.activeStateName(), "Idle");
    EXPECT_EQ(loader->async, nullptr);
    for (int i = 0; i < 60 && loads.activeStateName() == "Idle"; ++i) Steps(1);
    ASSERT_EQ(loads.activeStateName(), c.load);
    const auto& actions = loads.activeState()->actions();
    ASSERT_EQ(actions.size(), 1u);
    if (c.levelRun) {
      EXPECT_NE(dynamic_cast<LoadCurrentSelectedLevel*>(actions[0].get()), nullptr);
    }
    ASSERT_NE(loader->async, nullptr);
    EXPECT_EQ(loader->async->sceneName(), game_scene::NAME);
    EXPECT_EQ(flow.activeStateName(), "Loading");

    Steps(3);
    Scene* game = engine.scenes().GetScene(game_scene::NAME);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(engine.scenes().GetScene(main_menu_scene::NAME), nullptr);
    EXPECT_EQ(engine.levelMap().CurrentLevelName(), c.level);
    EXPECT_EQ(game->FindObjectOfType<LevelRun>(true) != nullptr, c.levelRun);
    // Back to a fresh menu for the next case.
    scene = &engine.scenes().LoadSceneNow(main_menu_scene::NAME);
    Steps(5);
  }
}

TEST_F(MainMenuGraphTest, TheNextLevelEntryRidesTheLevelTheMarkerStandsOn) {
  using BraceUI::LevelSelection::LevelIcon;
  using BraceUI::LevelSelection::LevelIconManager;
  LevelMapPackage& package = engine.levelMap();
  for (const char* level : {"W1_L1", "W1_L2"}) package.SetCompleted(level, true);
  for (const char* level : {"W1_L2", "W1_L3"}) package.SetLocked(level, false);
  scene = &engine.scenes().LoadSceneNow(main_menu_scene::NAME);
  Steps(2);
  auto* manager = scene->FindObjectOfType<LevelIconManager>(true);
  ASSERT_NE(manager, nullptr);
  auto* marked = scene->FindObjectOfType<next_level_entry::MarkerLevelIcon>(true);
  ASSERT_NE(marked, nullptr);
  GameObject* entry = &marked->gameObject();
  EXPECT_EQ(entry->name(), next_level_entry::BUTTON);
  auto label = [entry] { return entry->GetComponentInChildren<UiText>()->text(); };
  // Each time the menu shows, the entry stands for where the marker is: a level chosen on the map
  // since, else the last unlocked one.
  const struct {
    const char* selected;
    const char* level;
    const char* label;
  } cases[] = {{"", "W1_L3", "Level 3"}, {"W1_L1", "W1_L1", "Level 1"}};
  for (const auto& c : cases) {
    package.SetRecentlySelectedLevel(c.selected);
    Flow().SetState("Map");
    Steps(30);
    EXPECT_TRUE(manager->icons.empty()) << "registered while hidden";
    Flow().SetState("MainMenu");
    Steps(60);
    ASSERT_EQ(manager->icons.size(), 1u);
    EXPECT_EQ(manager->icons[0]->Name(), c.level);
    EXPECT_EQ(label(), c.label);
  }
  entry->GetComponent<UiButton>()->Click();
  EXPECT_EQ(package.RecentlySelectedLevel(), "W1_L1");
  EXPECT_EQ(Flow().activeStateName(), "Loading");
  for (int i = 0; i < 60 * 5 && package.CurrentLevelName() != "W1_L1"; ++i) Steps(1);
  EXPECT_EQ(package.CurrentLevelName(), "W1_L1");
}

}  // namespace
