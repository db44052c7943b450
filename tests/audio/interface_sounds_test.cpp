// The scene's interface sounds: buttons wired under a screen click through the one controller, made
// in the scene when the scene has none.
#include "audio/interface_sounds.h"

#include "audio/pelka_sound_bank.h"
#include "audio/sound_controller.h"
#include "platform/ui/ui_button.h"
#include "tests/audio/audio_fixture.h"

namespace {

class InterfaceSoundsTest : public AudioFixture {
 protected:
  InterfaceSoundsTest() {
    InterfaceSounds::ResetForTests();
    engine.sound().AddBus(PelkaSoundBank::INTERFACE_BUS);
    engine.sound().AddGroup(MakeGroup(PelkaSoundBank::BUTTON, PelkaSoundBank::INTERFACE_BUS));
  }
  ~InterfaceSoundsTest() override { InterfaceSounds::ResetForTests(); }
};

TEST_F(InterfaceSoundsTest, EveryButtonUnderTheScreenClicksAndTheSceneGetsOneController) {
  GameObject& screen = scene->CreateObject("Screen");
  auto* play = scene->CreateObject("Play", &screen).AddComponent<UiButton>();
  auto* hidden = scene->CreateObject("Hidden", &screen).AddComponent<UiButton>();
  hidden->gameObject().SetActive(false);
  auto* outside = scene->CreateObject("Outside").AddComponent<UiButton>();
  InterfaceSounds::WireClicks(screen);

  outside->Click();
  EXPECT_EQ(engine.sound().ActiveVoiceCount(PelkaSoundBank::INTERFACE_BUS), 0);
  play->Click();
  hidden->gameObject().SetActive(true);
  hidden->Click();
  EXPECT_EQ(engine.sound().ActiveVoiceCount(PelkaSoundBank::INTERFACE_BUS), 2);
  // No InterfaceSounds was placed: a temporary one holds the controller.
  EXPECT_TRUE(InterfaceSounds::isTemporaryInstance);
  std::vector<SoundController*> controllers;
  scene->FindObjectsOfType<SoundController>(controllers);
  EXPECT_EQ(controllers.size(), 1u);
}

}  // namespace
