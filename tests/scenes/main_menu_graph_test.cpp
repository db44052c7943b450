// The real "MainMenu" scene's graph: the menu's music by the hour, the menus' back handler live,
// and, once the run starts loading, no back handler and no touches on the menu; the entry that rides
// the map's next level.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio/menu_music.h"
#include "levelmap/level_selection.h"
#include "platform/audio/sound_manager.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/flow/state_machine.h"
#include "platform/levelmap/level_map_package.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_graphic_raycaster.h"
#include "platform/ui/ui_text.h"
#include "scenes/game_content.h"
#include "scenes/game_scene.h"
#include "scenes/main_menu_scene.h"
#include "scenes/next_level_entry.h"

namespace {

class MainMenuGraphTest : public ::testing::Test {
 protected:
  MainMenuGraphTest() : content(GameContent::Load(PELKA_CONTENT_DIR)) {
    engine.sound().eventFired.Add([this](std::string_view e) { fired.emplace_back(e); });
    game_scene::Register(engine, content);
    main_menu_scene::Register(engine, content, "");
    scene = &engine.scenes().LoadSceneNow(main_menu_scene::NAME);
    Steps(5);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0f / 60);
  }
  StateMachineHost& Flow() {
    std::vector<StateMachineHost*> machines;
    scene->FindObjectsOfType<StateMachineHost>(machines, true);
    for (StateMachineHost* m : machines)
      if (m->fsmName == main_menu_scene::FLOW) return *m;
    throw std::runtime_error("no menu flow");
  }

  GameContent content;
  Engine engine;
  Scene* scene = nullptr;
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
