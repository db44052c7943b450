// The real "MainMenu" scene's graph: the menu's music by the hour, the menus' back handler live,
// and, once the run starts loading, no back handler and no touches on the menu.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio/menu_music.h"
#include "platform/audio/sound_manager.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/flow/state_machine.h"
#include "platform/ui/ui_graphic_raycaster.h"
#include "scenes/game_content.h"
#include "scenes/game_scene.h"
#include "scenes/main_menu_scene.h"
#include "tests/scenes/menu_flow.h"

namespace {

// Runs the real menu scene and records the sound events it fires, from before the load onwards.
class MainMenuGraphTest : public ::testing::Test {
 protected:
  MainMenuGraphTest() : content(GameContent::Load(PELKA_CONTENT_DIR)) {
    // Attached before the scene loads, since an event fired during the load or the first five
    // frames would otherwise be missed.
    engine.sound().eventFired.Add([this](std::string_view e) { fired.emplace_back(e); });
    game_scene::Register(engine, content);
    main_menu_scene::Register(engine, content, "");
    scene = &engine.scenes().LoadSceneNow(main_menu_scene::NAME);
    Steps(5);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0f / 60);
  }
  StateMachineHost& Flow() { return MenuFlow(*scene); }

  GameContent content;
  Engine engine;
  Scene* scene = nullptr;
  std::vector<std::string> fired;
};

TEST_F(MainMenuGraphTest, TheMenuPlaysItsHoursMusicAndGoesQuietForTheLoad) {
  std::string hour = MenuMusic::ForHour(MenuMusic::LocalHour());
  // Other sounds may fire as well, so the hour's event is searched for and its position does not
  // matter.
  EXPECT_NE(std::find(fired.begin(), fired.end(), hour), fired.end()) << hour;
  GameObject* back = scene->Find("AndroidBackMain");
  ASSERT_NE(back, nullptr);
  // Checked while the menu is up, so that the inactive state below is known to come from the
  // change to Loading.
  EXPECT_TRUE(back->activeInHierarchy());

  Flow().SetState("MainMenu");
  Steps(2);
  Flow().SetState("Loading");
  // Two frames give the graph time to act on the new state before anything is checked.
  Steps(2);
  EXPECT_FALSE(back->activeInHierarchy());
  GameObject* canvas = scene->Find("MenuCanvas");
  ASSERT_NE(canvas, nullptr);
  // The canvas is still there while loading; turning off its raycaster is what keeps touches from
  // reaching the menu.
  EXPECT_FALSE(canvas->GetComponent<UiGraphicRaycaster>()->enabled());
}

}  // namespace
