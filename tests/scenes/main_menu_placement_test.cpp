// The real "MainMenu" scene's small guides and moving parts: the tutorial's way to the missions,
// the one-time shop hint, the loading screen's scrolling stripes and the news it closes, and the
// testers' dialog previews, and the volume rows that follow their sound's switch.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/ui_textures.h"
#include "debug/debug_options.h"
#include "platform/core/game_object.h"
#include "platform/debug/debug_panel.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/flow/state_machine.h"
#include "platform/storage/preferences.h"
#include "platform/ui/notification_service.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_material.h"
#include "platform/ui/ui_text.h"
#include "scenes/about_button.h"
#include "scenes/game_content.h"
#include "scenes/game_scene.h"
#include "scenes/main_menu_scene.h"
#include "tests/scenes/menu_scene_fixture.h"
#include "tests/scenes/ordered_canvas_check.h"
#include "scenes/menu_hints.h"
#include "scenes/menu_parts.h"
#include "scenes/menu_return.h"
#include "ui/animate_image_uv.h"
#include "ui/player_settings.h"
#include "ui/toggles.h"
#include "ui/tutorial_flow.h"

namespace {

class MainMenuPlacementTest : public MenuSceneFixture {
 protected:
  void Load() { LoadMenu(5); }
  void Seconds(float s) { Steps(static_cast<int>(s * 60) + 1); }
  // The menu comes up by itself once the title is not due; either way this is its first showing.
  void ToMainMenu() {
    if (Flow().activeStateName() != "MainMenu") Go("MainMenu");
  }
  void Go(const char* state) {
    Flow().SetState(state);
    Steps(3);
  }
  NotificationService& Service() { return *scene->Find("MenuCanvas")->GetComponent<NotificationService>(); }
  // The live notification of a template, or null.
  Notification* Shown(const char* templateName) {
    Notification* top = Service().Top();
    return top && top->templateName() == templateName ? top : nullptr;
  }
  void CompleteTutorial() {
    engine.preferences().SetInt(std::string(main_menu_scene::TUTORIAL) + TutorialFlow::COMPLETED_SUFFIX, 1);
  }
  int Stored(const std::string& name) { return engine.preferences().GetInt(name + TutorialFlow::COMPLETED_SUFFIX, 0); }
};

TEST_F(MainMenuPlacementTest, TheTutorialsLastDialogGoesOnToTheMenuOrToTheMissions) {
  struct Case {
    size_t button;
    const char* state;
  } cases[] = {{0, "MainMenu"}, {1, "Missions"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    engine.preferences().DeleteAll();
    Load();
    ToMainMenu();
    Notification* welcome = Shown(menu_parts::DIALOG);
    ASSERT_NE(welcome, nullptr);
    welcome->PressButton(0);
    Seconds(1);
    Notification* missions = Shown(menu_parts::DIALOG);
    ASSERT_NE(missions, nullptr);
    ASSERT_EQ(missions->buttons(), (std::vector<std::string>{"Ok", "Missions"}));
    missions->PressButton(c.button);
    Seconds(1);
    EXPECT_EQ(Flow().activeStateName(), c.state);
    EXPECT_EQ(Stored(main_menu_scene::TUTORIAL), 1);
  }
}

TEST_F(MainMenuPlacementTest, TheShopHintComesOnTheSecondReturnToTheMenuAndGoes) {
  struct Case {
    const char* name;
    bool leave;  // the player leaves the menu, else the hint times out
  } cases[] = {{"left", true}, {"timed out", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.preferences().DeleteAll();
    CompleteTutorial();
    Load();
    ToMainMenu();
    Go("Settings");
    Go("MainMenu");
    EXPECT_EQ(Shown(menu_parts::HINT), nullptr) << "one return is not yet enough";
    Go("Map");
    Go("MainMenu");
    Notification* hint = Shown(menu_parts::HINT);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->data().title, "Tip");
    EXPECT_TRUE(hint->buttons().empty());
    if (c.leave)
      Go("Shop");
    else
      Seconds(menu_hints::HINT_SECONDS + 0.5f);
    Seconds(1);
    EXPECT_FALSE(Service().Contains(hint));
    EXPECT_EQ(Stored(menu_hints::SHOP_HINT), 1);
  }
}

TEST_F(MainMenuPlacementTest, TheShopHintIsShownOnlyOnce) {
  CompleteTutorial();
  engine.preferences().SetInt(std::string(menu_hints::SHOP_HINT) + TutorialFlow::COMPLETED_SUFFIX, 1);
  Load();
  ToMainMenu();
  for (int i = 0; i < 4; ++i) {
    Go("Settings");
    Go("MainMenu");
  }
  Go("MainMenu");
  EXPECT_EQ(Shown(menu_parts::HINT), nullptr);
}

TEST_F(MainMenuPlacementTest, SettingsOpensTheAboutDialogWhichBackCloses) {
  CompleteTutorial();
  Load();
  ToMainMenu();
  Go("Settings");
  GameObject* row = scene->Find(about_button::NAME);
  ASSERT_NE(row, nullptr);
  row->GetComponent<UiButton>()->Click();
  Steps(2);
  Notification* about = Shown(menu_parts::ABOUT);
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(about->buttons(), std::vector<std::string>{"Back"});
  std::vector<UiText*> texts;
  for (Transform* child : about->gameObject().transform().children())
    if (child->gameObject().name() == "Title") texts.push_back(child->gameObject().GetComponent<UiText>());
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text(), "About Pelka");
  // The back key closes the dialog, not the settings behind it.
  engine.gestures().QueueBack();
  Seconds(1);
  EXPECT_FALSE(Service().Contains(about));
  EXPECT_EQ(Flow().activeStateName(), "Settings");
}

TEST_F(MainMenuPlacementTest, TheLoadingStripesScrollWithGameTimeWhileTheRunLoads) {
  CompleteTutorial();
  Load();
  Flow().SetState("Loading");
  engine.Step(1.0f / 60);
  GameObject* stripes = scene->Find("LoadingStripes");
  ASSERT_NE(stripes, nullptr);
  ASSERT_NE(stripes->parent(), nullptr);
  EXPECT_EQ(stripes->parent()->name(), "LoadingPanel");
  auto* scroll = stripes->GetComponent<BraceUI::AnimateImageUV>();
  auto* material = stripes->GetComponent<UiMaterial>();
  ASSERT_NE(scroll, nullptr);
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->texture, ui_textures::STRIPES);
  Vec2 before = material->mainTextureOffset;
  engine.Step(1.0f / 60);
  Vec2 after = material->mainTextureOffset;
  EXPECT_NE(before.x, after.x);
  EXPECT_FLOAT_EQ(after.y, 0);
  Vec2 expected = BraceUI::AnimateImageUV::OffsetAt(engine.time().time(), scroll->scrollSpeed, scroll->direction);
  EXPECT_NEAR(after.x, expected.x, 1e-4);
}

// The debug panel's previews: numbered buttons as many as asked for (one at least), each closing the
// dialog; the back key closes the plain one but leaves the sticky one up, and the menu keeps quiet.
TEST_F(MainMenuPlacementTest, TheDebugPanelPreviewsDialogsWithNumberedButtons) {
  CompleteTutorial();
  Load();
  ToMainMenu();
  DebugOptions::Current(engine);
  DebugPanel& panel = engine.debugPanel();
  const struct {
    const char* command;
    const char* templateName;
    int asked;
    size_t buttons;
    bool backCloses;
  } cases[] = {{"PreviewDialog", menu_parts::DIALOG, 3, 3, true},
               {"PreviewStickyDialog", menu_parts::STICKY_DIALOG, 2, 2, false},
               {"PreviewStickyDialog", menu_parts::STICKY_DIALOG, 0, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    ASSERT_TRUE(panel.Set("DialogButtons", c.asked));
    EXPECT_EQ(panel.Run(c.command), "");
    Steps(2);
    Notification* shown = Shown(c.templateName);
    ASSERT_NE(shown, nullptr);
    std::vector<std::string> names;
    for (size_t i = 0; i < c.buttons; ++i) names.push_back("button_" + std::to_string(i));
    EXPECT_EQ(shown->buttons(), names);
    engine.gestures().QueueBack();
    Seconds(1);
    EXPECT_EQ(Service().Contains(shown), !c.backCloses);
    EXPECT_EQ(Flow().activeStateName(), "MainMenu");
    if (!Service().Contains(shown)) continue;
    shown->PressButton(c.buttons - 1);
    Seconds(1);
    EXPECT_FALSE(Service().Contains(shown));
  }
  // A preview replaces the one before, even one asked for while the last was still coming up.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(panel.Run("PreviewDialog"), "");
    Steps(i == 0 ? 0 : 60);
  }
  EXPECT_EQ(Service().shownCount(), 1u);
}

// Back from a run with three missions done, one banner is up and two wait; Play's loading screen
// closes the one and drops the others, while the menu itself keeps showing them.
TEST_F(MainMenuPlacementTest, TheLoadingScreenClosesTheMenusNewsAndDropsWhatWaits) {
  const struct {
    bool play;
    size_t shown;
    size_t waiting;
  } cases[] = {{false, 1, 2}, {true, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.play ? "play" : "stay");
    CompleteTutorial();
    MenuReturn::Ensure(engine).completedMissions = {"Jump 10 times", "Collect 50 coins", "Ride 500 m"};
    Load();
    ToMainMenu();
    Notification* banner = Shown(menu_parts::BANNER);
    ASSERT_NE(banner, nullptr);
    ASSERT_EQ(Service().queuedCount(), 2u);
    if (c.play) scene->Find("PlayButton")->GetComponent<UiButton>()->Click();
    Seconds(1);
    EXPECT_EQ(Flow().activeStateName(), c.play ? "Loading" : "MainMenu");
    EXPECT_EQ(Service().Contains(banner), c.shown == 1);
    EXPECT_EQ(Service().shownCount(), c.shown);
    EXPECT_EQ(Service().queuedCount(), c.waiting);
  }
}

TEST_F(MainMenuPlacementTest, AVolumeRowStopsAnsweringWhileItsSoundIsSwitchedOff) {
  struct Case {
    const char* toggle;
    const char* row;
    int PlayerSettings::*volume;
  } cases[] = {{"MusicToggle", "MusicVolume", &PlayerSettings::musicVolume},
               {"SfxToggle", "SfxVolume", &PlayerSettings::sfxVolume}};
  CompleteTutorial();
  Load();
  ToMainMenu();
  Go("Settings");
  auto volume = [this](int PlayerSettings::*field) { return PlayerSettings::Load(engine.preferences()).*field; };
  for (const Case& c : cases) {
    ASSERT_NE(scene->Find(c.row)->GetComponent<ToggleFilter>(), nullptr) << c.row;
    UiButton* down = scene->Find(std::string(c.row) + "Down")->GetComponent<UiButton>();
    scene->Find(c.toggle)->GetComponent<UiButton>()->Click();
    Steps(1);
    int before = volume(c.volume);
    EXPECT_FALSE(down->interactable) << c.row;
    down->Click();
    EXPECT_EQ(volume(c.volume), before) << c.row;
    // Off when the settings open again: the row comes up dimmed.
    Go("MainMenu");
    Go("Settings");
    EXPECT_FALSE(down->interactable) << c.row;
    scene->Find(c.toggle)->GetComponent<UiButton>()->Click();
    Steps(1);
    EXPECT_TRUE(down->interactable) << c.row;
    down->Click();
    EXPECT_LT(volume(c.volume), before) << c.row;
  }
}

TEST_F(MainMenuPlacementTest, TheMissionsCanvasIsDrawnOverTheMenuByItsOrderSetter) {
  CompleteTutorial();
  Load();
  ToMainMenu();
  Go("Missions");
  ExpectOrderedCanvas(*scene, "MenuCanvas", 10);
  ExpectOrderedCanvas(*scene, "MissionsCanvas", 20);
}

}  // namespace
