// The real run's pause is announced on the bus, the effects stop while it lasts, and the pause
// screen's buttons click.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio/pelka_sound_bank.h"
#include "platform/audio/sound_manager.h"
#include "platform/core/message_bus.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "scenes/game_content.h"
#include "scenes/game_scene.h"
#include "scenes/pause_control.h"
#include "ui/event_bridges.h"

namespace {

class PauseAnnouncementTest : public ::testing::Test {
 protected:
  // Both listeners are in place before the three settling frames, so an announcement made while
  // the run starts up would land in heard and fail the exact comparisons of the test.
  PauseAnnouncementTest() : content(GameContent::Load(PELKA_CONTENT_DIR)) {
    game_scene::Register(engine, content);
    scene = &engine.scenes().LoadSceneNow(game_scene::NAME);
    for (const char* type : {PauseEventDispatcher::GAME_PAUSE, PauseEventDispatcher::GAME_UNPAUSE})
      engine.messageBus().Listen(type, this, [this, type](const Message&) { heard.emplace_back(type); });
    Steps(3);
  }
  // The listeners capture this and are filed under it. They are taken off here because a
  // destructor's body runs before the members, heard and the engine among them, are destroyed.
  ~PauseAnnouncementTest() override { engine.messageBus().StopListeningAll(this); }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0f / 60);
  }

  GameContent content;
  Engine engine;
  Scene* scene = nullptr;
  std::vector<std::string> heard;
};

TEST_F(PauseAnnouncementTest, PausingAnnouncesItStopsTheEffectsAndTheButtonsClick) {
  engine.sound().PlaySoundAndForget(PelkaSoundBank::BOOST, 1.0f);
  // The zero after the pause proves something only if an effect is sounding beforehand, hence an
  // assertion that ends the test.
  ASSERT_GT(engine.sound().ActiveVoiceCount(PelkaSoundBank::EFFECTS_BUS), 0);
  // The press is queued, so frames are stepped before its results are read.
  engine.gestures().QueueButton("PauseButton");
  Steps(2);
  EXPECT_EQ(heard, std::vector<std::string>{PauseEventDispatcher::GAME_PAUSE});
  EXPECT_EQ(engine.sound().ActiveVoiceCount(PelkaSoundBank::EFFECTS_BUS), 0);

  engine.gestures().QueueButton("ResumeButton");
  Steps(2);
  EXPECT_EQ(heard, (std::vector<std::string>{PauseEventDispatcher::GAME_PAUSE, PauseEventDispatcher::GAME_UNPAUSE}));
  // The click is looked for on the interface bus, apart from the effects bus that has to fall
  // silent.
  EXPECT_GT(engine.sound().ActiveVoiceCount(PelkaSoundBank::INTERFACE_BUS), 0);
}

}  // namespace
