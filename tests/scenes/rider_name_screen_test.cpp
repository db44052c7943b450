// The rider's name form in the real "MainMenu" scene: a name typed and sent with Enter is kept, and
// the settings row that opens the form shows it.
#include <string>

#include <gtest/gtest.h>

#include "platform/storage/preferences.h"
#include "platform/ui/ui_text.h"
#include "scenes/rider_name_screen.h"
#include "tests/scenes/menu_scene_fixture.h"

namespace {

class RiderNameScreenTest : public MenuSceneFixture {
 protected:
  RiderNameScreenTest() {
    engine.preferences().SetInt(std::string(main_menu_scene::TUTORIAL) + "_COMPLETED", 1);
    LoadMenu(5);
  }
  void Press(const char* button) {
    engine.gestures().QueueButton(button);
    Steps(30);
  }
  std::string Shown(const char* label) { return scene->Find(label)->GetComponent<UiText>()->text(); }
};

TEST_F(RiderNameScreenTest, ANameSentWithEnterIsKeptAndShownOnTheSettingsRow) {
  struct Case {
    const char* typed;
    const char* kept;
    const char* label;
  };
  Flow().SetState("Settings");
  Steps(30);
  for (Case c : {Case{"", "", "Rider name"}, Case{"  Anna  ", "Anna", "Rider"}, Case{"Bo", "Bo", "Rider"}}) {
    Press("RiderNameButton");
    ASSERT_EQ(Flow().activeStateName(), rider_name_screen::STATE);
    // The form starts from the name kept: erased first, as a person would.
    for (int i = 0; i < rider_name_screen::NAME_LIMIT; ++i) engine.gestures().QueueErase();
    engine.gestures().QueueText(std::string(c.typed) + "\n");
    Steps(30);
    Press("RiderNameBackButton");
    ASSERT_EQ(Flow().activeStateName(), "Settings");
    EXPECT_EQ(engine.preferences().GetString(rider_name_screen::KEY), c.kept) << c.typed;
    EXPECT_EQ(Shown("RiderNameButtonValue"), c.kept) << c.typed;
    EXPECT_EQ(Shown("RiderNameButtonLabel"), c.label) << c.typed;
  }
}

}  // namespace
