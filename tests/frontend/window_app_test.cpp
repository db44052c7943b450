#include "frontend/window_app.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "frontend/audio_device.h"
#include "offscreen_fixture.h"
#include "platform/audio/sound_manager.h"

namespace {

namespace fs = std::filesystem;

class WindowAppTest : public OffscreenFixture {
 protected:
  WindowAppTest() {
    dir = fs::temp_directory_path() / ("pelka-window-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    scene->BeginBuild();
    MakeGround(-30, 30, 0);
    MakeRider({0, 0, 0});
    scene->EndBuild();
  }
  ~WindowAppTest() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // A small offscreen session of `frames` frames that ends in a screenshot.
  frontend::WindowOptions Shot(int frames) const {
    frontend::WindowOptions o;
    o.width = 320;
    o.height = 180;
    o.screenshotPath = (dir / "shot.png").string();
    o.frames = frames;
    return o;
  }
  fs::path dir;
};

TEST_F(WindowAppTest, ScreenshotRunsItsFramesAndWritesAPng) {
  frontend::WindowOptions o = Shot(5);
  std::string error;
  o.error = &error;
  int hooks = 0;
  EXPECT_EQ(frontend::RunWindowed(engine, o, [&hooks] { ++hooks; }), frontend::EXIT_OK) << error;
  EXPECT_EQ(hooks, 5);
  EXPECT_EQ(engine.time().frameCount(), 5);
  ASSERT_TRUE(fs::exists(o.screenshotPath));
  std::ifstream png(o.screenshotPath, std::ios::binary);
  char magic[4] = {};
  png.read(magic, 4);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
  EXPECT_FALSE(fs::exists(o.screenshotPath + ".tmp"));
}

TEST_F(WindowAppTest, EndingTheSessionLetsTheGameKeepItsProgressFirst) {
  frontend::WindowOptions o = Shot(3);
  int suspended = 0;
  long atFrame = -1;
  engine.suspending.Add([&] {
    ++suspended;
    atFrame = engine.time().frameCount();
  });
  EXPECT_EQ(frontend::RunWindowed(engine, o), frontend::EXIT_OK);
  EXPECT_EQ(suspended, 1);
  EXPECT_EQ(atFrame, 3) << "after the last frame";
}

TEST_F(WindowAppTest, UnwritableScreenshotFailsWithAReason) {
  frontend::WindowOptions o = Shot(1);
  o.screenshotPath = (dir / "missing" / "shot.png").string();
  std::string error;
  o.error = &error;
  EXPECT_EQ(frontend::RunWindowed(engine, o), frontend::EXIT_FAILED);
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

TEST_F(WindowAppTest, WithoutADisplayPlayingSaysSoInOneLine) {
  if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER"))
    GTEST_SKIP() << "a display is available here";
  frontend::WindowOptions o;
  std::string error;
  o.error = &error;
  EXPECT_EQ(frontend::RunWindowed(engine, o), frontend::EXIT_NO_DISPLAY);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(error.find('\n'), std::string::npos);
  EXPECT_EQ(engine.time().frameCount(), 0);
}

TEST(AudioDeviceTest, DummyDriverTakesEveryCommandSilently) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(frontend::AudioDevice::WantsSilence());
  frontend::AudioDevice device;
  if (!device.Open()) GTEST_SKIP() << "no dummy audio driver in this SDL";
  SoundManager sound;
  SoundGroup g;
  g.name = "Beep";
  g.bus = "Effects";
  g.variations = {SoundPatch{}};
  sound.AddGroup(g);
  Playlist list;
  list.name = "Loop";
  for (int i = 0; i < 6; ++i) {
    MusicPattern m;
    m.lead = std::string(16, static_cast<char>('0' + i));
    list.tracks.push_back(m);
  }
  list.repeats = 1;
  sound.AddPlaylist(list);
  sound.SetSink(&device);
  sound.StartPlaylist("Loop");
  for (int i = 0; i < 12; ++i) {
    sound.PlaySoundAndForget("Beep");
    sound.Update(list.tracks[0].LengthSeconds() + 0.01f);  // every track in turn
  }
  sound.SetEffectsMuted(true);
  sound.MuteAllPlaylists();
  sound.StopBus("Effects");
  sound.StopPlaylist();
  sound.SetSink(nullptr);
  device.Close();
  EXPECT_FALSE(device.isOpen());
}

}  // namespace
