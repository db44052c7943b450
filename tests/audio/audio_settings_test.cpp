/*
 * Checks how the stored music and effects settings reach the sound manager and how the settings
 * screen changes them. A test writes preferences first, then makes the settings manager, which
 * reads them and mutes or unmutes to match. On the screen, a toggle reports its value to the audio
 * buttons, which pass it to that manager, and the tests read the result from the preferences and
 * the engine's mute state. The order matters: a preference written before the manager exists
 * stands for the last session.
 */
#include <gtest/gtest.h>

#include "audio/audio_buttons.h"
#include "audio/audio_buttons_sync.h"
#include "audio/audio_settings_manager.h"
#include "audio/button_toggle.h"
#include "audio/debug_sounds_tester.h"
#include "audio_fixture.h"
#include "platform/storage/preferences.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"

namespace {

class AudioSettingsTest : public AudioFixture {
 protected:
  // Preferences must be set before this call to count as saved ones. The one frame lets the
  // manager start, and only then do the tests read its state.
  AudioSettingsManager& MakeSettings() {
    AudioSettingsManager& settings = AudioSettingsManager::Ensure(engine);
    Steps(1);
    return settings;
  }
  Preferences& prefs() { return engine.preferences(); }
};

TEST_F(AudioSettingsTest, FirstStartTurnsBothOnAndStoresThem) {
  AudioSettingsManager& settings = MakeSettings();
  EXPECT_TRUE(settings.BgmStatus());
  EXPECT_TRUE(settings.SfxStatus());
  ASSERT_TRUE(prefs().HasKey("BgmStatus"));
  ASSERT_TRUE(prefs().HasKey("SfxStatus"));
  EXPECT_TRUE(prefs().GetBool("BgmStatus"));
  EXPECT_TRUE(prefs().GetBool("SfxStatus"));
  EXPECT_FALSE(engine.sound().playlistsMuted());
  EXPECT_FALSE(engine.sound().effectsMuted());
}

TEST_F(AudioSettingsTest, MusicOffIsAppliedAtTheNextStartAndLeavesEffectsAlone) {
  // Only the music key is stored, so the effects key checked at the end must have been written by
  // the manager with its default of on.
  prefs().SetBool("BgmStatus", false);
  AudioSettingsManager& settings = MakeSettings();
  EXPECT_FALSE(settings.BgmStatus());
  EXPECT_TRUE(engine.sound().playlistsMuted());
  EXPECT_FALSE(engine.sound().effectsMuted());
  EXPECT_TRUE(prefs().GetBool("SfxStatus"));
}

TEST_F(AudioSettingsTest, SettersApplyAndPersist) {
  AudioSettingsManager& settings = MakeSettings();
  settings.SetSfxStatus(false);
  EXPECT_TRUE(engine.sound().effectsMuted());
  // The fallback of true makes a missing key fail here, so only a stored false passes.
  EXPECT_FALSE(prefs().GetBool("SfxStatus", true));
  settings.SetBgmStatus(false);
  EXPECT_TRUE(engine.sound().playlistsMuted());
  settings.SetBgmStatus(true);
  EXPECT_FALSE(engine.sound().playlistsMuted());
  EXPECT_TRUE(prefs().GetBool("BgmStatus"));
}

TEST_F(AudioSettingsTest, ASecondManagerRemovesItselfAndTheFirstSurvivesSceneLoads) {
  AudioSettingsManager& first = MakeSettings();
  // Objects added to a running scene are made between BeginBuild and EndBuild. The frame after it
  // gives the duplicate time to go, and its whole object must vanish, not just the component.
  scene->BeginBuild();
  GameObject& dup = scene->CreateObject("dup");
  dup.AddComponent<AudioSettingsManager>();
  scene->EndBuild();
  Steps(1);
  EXPECT_EQ(AudioSettingsManager::Instance(), &first);
  EXPECT_EQ(scene->Find("dup"), nullptr);
  // Loading the scene again replaces its objects, so the same instance afterwards shows that the
  // manager does not belong to the scene.
  engine.scenes().LoadSceneNow("T");
  EXPECT_EQ(AudioSettingsManager::Instance(), &first);
}

// No settings manager is made here. The buttons must then neither create one's stored keys nor
// mute the engine directly.
TEST_F(AudioSettingsTest, ButtonsDoNothingWithoutSettings) {
  scene->BeginBuild();
  auto* buttons = scene->CreateObject("buttons").AddComponent<AudioButtons>();
  scene->EndBuild();
  buttons->ToggleBgm(false);
  buttons->ToggleSfx(false);
  EXPECT_FALSE(prefs().HasKey("BgmStatus"));
  EXPECT_FALSE(engine.sound().playlistsMuted());
}

class SettingsScreenTest : public AudioSettingsTest {
 protected:
  // Builds a switch from a root with the button and toggle, a knob and two markers at x 40 and
  // -40. The knob begins at the on marker, so a switch opened as off has a visible distance to
  // travel. The root's name is also the name that PressButton is given, and the handler argument
  // lets one builder serve both music and effects.
  ButtonToggle* MakeToggle(const char* name, AudioButtons* buttons, void (AudioButtons::*handler)(bool)) {
    GameObject& root = scene->CreateObject(name);
    root.AddComponent<UiButton>();
    auto* toggle = root.AddComponent<ButtonToggle>();
    GameObject& knob = scene->CreateObject("knob", &root);
    knob.AddComponent<UiImage>();
    GameObject& on = scene->CreateObject("on", &root);
    on.transform().SetLocalPosition({40, 0, 0});
    GameObject& off = scene->CreateObject("off", &root);
    off.transform().SetLocalPosition({-40, 0, 0});
    knob.transform().SetLocalPosition({40, 0, 0});
    toggle->knob = &knob;
    toggle->onPos = &on;
    toggle->offPos = &off;
    toggle->onColor = {0, 1, 0, 1};
    toggle->offColor = {0.5f, 0.5f, 0.5f, 1};
    // The lambda keeps a plain pointer to the buttons, so they must live as long as the toggle can
    // report. Here both belong to the same scene.
    toggle->onValueChanged.Add([buttons, handler](bool v) { (buttons->*handler)(v); });
    return toggle;
  }
};

TEST_F(SettingsScreenTest, OpeningWithMusicOffPutsTheSwitchOffAndWritesTheSettingAgain) {
  prefs().SetBool("BgmStatus", false);
  MakeSettings();
  scene->BeginBuild();
  auto* buttons = scene->CreateObject("buttons").AddComponent<AudioButtons>();
  ButtonToggle* bgm = MakeToggle("bgm", buttons, &AudioButtons::ToggleBgm);
  ButtonToggle* sfx = MakeToggle("sfx", buttons, &AudioButtons::ToggleSfx);
  auto* sync = scene->CreateObject("sync").AddComponent<AudioButtonsSync>();
  sync->bgmToggle = bgm;
  sync->sfxToggle = sfx;
  scene->EndBuild();
  prefs().DeleteKey("BgmStatus");  // shows that the sync writes it again
  // The manager read the setting before the key was deleted and still holds music as off. The sync
  // takes that state to the toggle, whose report writes the key again.
  sync->SetAudioButtonStatus();
  // Thirty frames are 0.5 s, enough for the slide to end, so the knob positions can be compared
  // closely with the markers.
  Steps(30);  // the knob slides in 0.3 s
  EXPECT_FALSE(bgm->isOn());
  EXPECT_TRUE(sfx->isOn());
  EXPECT_EQ(bgm->knob->GetComponent<UiImage>()->color, bgm->offColor);
  EXPECT_NEAR(bgm->knob->transform().position().x, -40, 1e-3);
  EXPECT_NEAR(sfx->knob->transform().position().x, 40, 1e-3);
  ASSERT_TRUE(prefs().HasKey("BgmStatus"));
  EXPECT_FALSE(prefs().GetBool("BgmStatus", true));
  EXPECT_TRUE(engine.sound().playlistsMuted());
}

TEST_F(SettingsScreenTest, PressingTheSwitchFlipsItAndTheSetting) {
  MakeSettings();
  scene->BeginBuild();
  auto* buttons = scene->CreateObject("buttons").AddComponent<AudioButtons>();
  ButtonToggle* sfx = MakeToggle("sfx", buttons, &AudioButtons::ToggleSfx);
  scene->EndBuild();
  // The first press goes from on to off and mutes effects, and the second undoes both. No frame is
  // stepped, so the setting must change within the press itself.
  engine.PressButton("sfx");
  EXPECT_FALSE(sfx->isOn());
  EXPECT_TRUE(engine.sound().effectsMuted());
  engine.PressButton("sfx");
  EXPECT_TRUE(sfx->isOn());
  EXPECT_FALSE(engine.sound().effectsMuted());
}

// No events are defined in this engine, yet the names still arrive in fired, because the listener
// hears a name whether or not a reaction belongs to it. The comparison covers spelling and order.
TEST_F(AudioSettingsTest, DebugTesterFiresEachNamedEvent) {
  scene->BeginBuild();
  auto* tester = scene->CreateObject("tester").AddComponent<DebugSoundsTester>();
  scene->EndBuild();
  tester->Dawn();
  tester->Day();
  tester->Dusk();
  tester->Night();
  tester->SpeedBoostLoop();
  tester->MagnetLoop();
  tester->FlyLoop();
  const std::vector<std::string> expected{"Dawn",        "Day",     "Dusk", "Night", "Speed Boost Loop",
                                          "Magnet Loop", "Fly Loop"};
  EXPECT_EQ(fired, expected);
}

}  // namespace
