/*
 * Runs TitleScreenEnabler through a table of launch arguments, with and without a second loaded
 * scene. Every row gets its own engine, so no scene or argument carries over. Arguments and
 * companion scene must be in place before the enabler is built, because the title is read straight
 * after EndBuild, with no frame stepped.
 */
#include "levelmap/title_screen_enabler.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/levelmap/level_map_package.h"

namespace {

// With more than one scene loaded the arguments decide; with one the title stays hidden.
TEST(TitleScreenEnablerTest, TheMenusVariantHidesTheTitleWhenItsSceneIsAlone) {
  struct Case {
    const char* arguments;
    bool withCompanion, shown;
  } cases[] = {{"-show_title", false, false},
               {"-show_title", true, true},
               {"", true, false},
               {"level=2 -show_title", true, true}};
  for (const Case& c : cases) {
    Engine engine;
    engine.scenes().Register("Menu", [](Scene&) {});
    engine.scenes().Register("Extra", [](Scene&) {});
    engine.levelMap().SetLevelArguments(c.arguments);
    Scene& menu = engine.scenes().LoadSceneNow("Menu");
    // Additive loading keeps Menu loaded next to Extra, which gives the two scenes that let the
    // arguments count.
    if (c.withCompanion) engine.scenes().LoadSceneNow("Extra", LoadSceneMode::Additive);
    menu.BeginBuild();
    GameObject& title = menu.CreateObject("Title");
    menu.CreateObject("Enabler").AddComponent<BraceUI::TitleScreenEnabler>()->titleScreen = &title;
    menu.EndBuild();
    EXPECT_EQ(title.activeSelf(), c.shown) << c.arguments << " " << c.withCompanion;
  }
}

}  // namespace
