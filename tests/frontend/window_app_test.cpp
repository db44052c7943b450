/*
 * Runs the frontend's windowed loop around real engines and checks its exit codes, its files and
 * what reaches the save. The first group gives RunWindowed a screenshot path and a frame count, so
 * a session ends by itself. The last group uses a window on SDL's offscreen driver: a hook called
 * after each engine step pushes key or quit events, and the save is then read back from disk.
 * Between them a SoundManager plays into an AudioDevice. SDL drivers are picked through
 * environment variables, which the whole process shares, so tests that set or look at them can
 * affect one another.
 */
#include "frontend/window_app.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "frontend/audio_device.h"
#include "frontend/window_geometry.h"
#include "offscreen_fixture.h"
#include "platform/audio/sound_manager.h"
#include "platform/storage/preferences.h"
#include "platform/storage/save_database.h"
#include "tests/e2e/save_snapshot.h"
#include "tests/platform/scoped_temp_dir.h"

namespace {

namespace fs = std::filesystem;

class WindowAppTest : public OffscreenFixture {
 protected:
  WindowAppTest() {
    // The process id keeps test programs that run at the same time apart; tests of one process
    // reuse the path one after another.
    dir = fs::temp_directory_path() / ("pelka-window-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    scene->BeginBuild();
    MakeGround(-30, 30, 0);
    MakeRider({0, 0, 0});
    scene->EndBuild();
  }
  ~WindowAppTest() override {
    // With an error code a failed removal is ignored; an exception leaving a destructor would end
    // the program.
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
  // RunWindowed writes its reason through this pointer, so the string has to outlive the call.
  o.error = &error;
  int hooks = 0;
  EXPECT_EQ(frontend::RunWindowed(engine, o, [&hooks] { ++hooks; }), frontend::EXIT_OK) << error;
  EXPECT_EQ(hooks, 5);
  EXPECT_EQ(engine.time().frameCount(), 5);
  ASSERT_TRUE(fs::exists(o.screenshotPath));
  std::ifstream png(o.screenshotPath, std::ios::binary);
  // Zeroed first, so a short or failed read makes the comparison fail on known bytes. A PNG starts
  // with a non-letter byte and then the letters "PNG", hence the offset of one below.
  char magic[4] = {};
  png.read(magic, 4);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
  EXPECT_FALSE(fs::exists(o.screenshotPath + ".tmp"));
}

TEST_F(WindowAppTest, EndingTheSessionLetsTheGameKeepItsProgressFirst) {
  frontend::WindowOptions o = Shot(3);
  int suspended = 0;
  // No real frame count is negative, so a handler that never ran cannot look like one that ran at
  // frame 0.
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
  // The "missing" directory is never created, so only the writing of the picture can go wrong.
  o.screenshotPath = (dir / "missing" / "shot.png").string();
  std::string error;
  o.error = &error;
  EXPECT_EQ(frontend::RunWindowed(engine, o), frontend::EXIT_FAILED);
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

TEST_F(WindowAppTest, WithoutADisplayPlayingSaysSoInOneLine) {
  // With one of these set, SDL may well find a video driver, and the refusal tested here would not
  // come.
  if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER"))
    GTEST_SKIP() << "a display is available here";
  frontend::WindowOptions o;
  std::string error;
  o.error = &error;
  EXPECT_EQ(frontend::RunWindowed(engine, o), frontend::EXIT_NO_DISPLAY);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(error.find('\n'), std::string::npos);
  // The refusal has to come before the engine is stepped at all.
  EXPECT_EQ(engine.time().frameCount(), 0);
}

TEST(AudioDeviceTest, DummyDriverTakesEveryCommandSilently) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  // The driver has to be in the environment before this question and before Open, as SDL picks its
  // audio driver when audio starts.
  ASSERT_TRUE(frontend::AudioDevice::WantsSilence());
  // Declared before the manager, so the device outlives the object that holds a pointer to it.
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
    // Each track gets a lead of its own: sixteen '0' for the first, up to sixteen '5' for the
    // sixth.
    m.lead = std::string(16, static_cast<char>('0' + i));
    list.tracks.push_back(m);
  }
  list.repeats = 1;
  sound.AddPlaylist(list);
  sound.SetSink(&device);
  sound.StartPlaylist("Loop");
  for (int i = 0; i < 12; ++i) {
    sound.PlaySoundAndForget("Beep");
    // Each step ends 0.01 s past the length of the first track; twelve steps are twice the number
    // of tracks.
    sound.Update(list.tracks[0].LengthSeconds() + 0.01f);  // every track in turn
  }
  sound.SetEffectsMuted(true);
  sound.MuteAllPlaylists();
  sound.StopBus("Effects");
  sound.StopPlaylist();
  // Detached before the device closes, so the manager has no closed device left to send commands
  // to.
  sound.SetSink(nullptr);
  device.Close();
  EXPECT_FALSE(device.isOpen());
}

}  // namespace

// Playing in a window on SDL's offscreen video driver: the loop's real way in and out, with a save
// file of its own.
class WindowedPlayTest : public ::testing::Test {
 protected:
  WindowedPlayTest() {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Nothing of the graphics card's (renderer or window surface): its libraries are loaded and
    // unloaded and leave blocks behind that the leak checker cannot place.
    ::setenv("SDL_RENDER_DRIVER", "software", 1);
    ::setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    EngineOptions eo;
    eo.dataDir = dir.Path().string();
    engine = std::make_unique<Engine>(eo);
    engine->scenes().Register("T", [](Scene&) {});
    engine->scenes().LoadSceneNow("T");
    options.audio = false;
    options.vsync = false;
    options.rememberGeometry = true;
    options.frames = 600;  // a stop in case the way out is broken
  }
  // The engine goes first, while its data directory and the driver variables are still there.
  // Clearing SDL_VIDEODRIVER matters to the test without a display, which skips itself when it
  // finds the variable set.
  ~WindowedPlayTest() override {
    engine.reset();
    ::unsetenv("SDL_VIDEODRIVER");
    ::unsetenv("SDL_RENDER_DRIVER");
    ::unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
  }

  // Plays until the window goes; `atFrame` runs after each engine step with the frame's number.
  int Play(const std::function<void(long)>& atFrame) {
    // Raised before each call, so the first step is frame 1, and every Play counts from there
    // again.
    long frame = 0;
    return frontend::RunWindowed(*engine, options, [&] { atFrame(++frame); });
  }
  // RunWindowed makes the window itself and hands out no pointer, so the low SDL window ids are
  // tried in turn. Null when none of them is a live window.
  static SDL_Window* TheWindow() {
    for (Uint32 id = 1; id < 16; ++id)
      if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    return nullptr;
  }
  // Queues a key press as if typed. SDL copies the event, and the loop meets it when it next reads
  // its queue, after the hook that pushed it has returned.
  static void Push(SDL_Keycode key, Uint16 mod) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    e.key.state = SDL_PRESSED;
    SDL_PushEvent(&e);
  }
  // Reads the file on disk, not the engine's preferences in memory, so a value that was set but
  // not saved does not show.
  SaveSnapshot Saved() const { return SaveSnapshot::Read(dir / SaveDatabase::FILE_NAME); }

  // Declared before the engine and so destroyed after it: the save file lives in here.
  ScopedTempDir dir;
  std::unique_ptr<Engine> engine;
  frontend::WindowOptions options;
};

TEST_F(WindowedPlayTest, CtrlQAndCmdQQuitWithTheSaveOfClosingTheWindow) {
  struct Case {
    const char* what;
    SDL_Keycode key;
    Uint16 mod;
    bool quits;
  };
  // A key of 0 stands for no key press; that case pushes SDL_QUIT instead.
  const Case cases[] = {{"Ctrl+Q", SDLK_q, KMOD_LCTRL, true},
                        {"Cmd+Q", SDLK_q, KMOD_RGUI, true},
                        {"the window closed", 0, 0, true},
                        {"Q alone", SDLK_q, KMOD_NONE, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A case that quits should never get near 600; the one that does not has to run into its
    // limit, so that is kept short.
    options.frames = c.quits ? 600 : 20;
    int frames = 0;
    int code = Play([&](long frame) {
      frames = static_cast<int>(frame);
      if (frame != 3) return;
      // Written but not committed: only the way out can save it.
      engine->preferences().SetInt("Unsaved", frame);
      if (c.key) {
        Push(c.key, c.mod);
      } else {
        SDL_Event close{};
        close.type = SDL_QUIT;
        SDL_PushEvent(&close);
      }
    });
    EXPECT_EQ(code, frontend::EXIT_OK);
    // The loop reads the event before it steps again, so the hook that pushed it on frame 3 is
    // also the last one to run.
    EXPECT_EQ(frames, c.quits ? 3 : 20);
    SaveSnapshot saved = Saved();
    EXPECT_EQ(saved.Preference("Unsaved"), 3);
    EXPECT_TRUE(saved.Preference(frontend::WindowGeometry::KEY_WIDTH).has_value());
    // The cases share one engine and one save: a 3 left over from this case would let the next one
    // pass without saving anything.
    engine->preferences().DeleteKey("Unsaved");
    engine->Flush();
  }
}

TEST_F(WindowedPlayTest, WindowOpensWhereItWasLeftAndRemembersItsNewPlace) {
  frontend::WindowGeometry left;
  left.width = 800;
  left.height = 500;
  left.x = 40;
  left.y = 30;
  left.Save(engine->preferences());
  engine->Flush();
  int seenWidth = 0, seenHeight = 0;
  EXPECT_EQ(Play([&](long frame) {
              SDL_Window* w = TheWindow();
              // A failed ASSERT leaves only this lambda, not the test; the session then runs on to
              // its frame limit.
              ASSERT_NE(w, nullptr);
              if (frame == 1) SDL_GetWindowSize(w, &seenWidth, &seenHeight);
              // Moved a frame before fullscreen is asked for, so the loop has a turn to note the
              // windowed size and place.
              if (frame == 2) {
                SDL_SetWindowSize(w, 900, 560);
                SDL_SetWindowPosition(w, 70, 50);
              }
              if (frame == 3) Push(SDLK_F11, KMOD_NONE);  // fullscreen
              if (frame == 5) Push(SDLK_q, KMOD_LCTRL);
            }),
            frontend::EXIT_OK);
  EXPECT_EQ(seenWidth, 800);
  EXPECT_EQ(seenHeight, 500);
  SaveSnapshot saved = Saved();
  EXPECT_EQ(saved.Preference(frontend::WindowGeometry::KEY_WIDTH), 900) << "the windowed size, not the fullscreen one";
  EXPECT_EQ(saved.Preference(frontend::WindowGeometry::KEY_HEIGHT), 560);
  EXPECT_EQ(saved.Preference(frontend::WindowGeometry::KEY_X), 70);
  EXPECT_EQ(saved.Preference(frontend::WindowGeometry::KEY_Y), 50);
  EXPECT_EQ(saved.Preference(frontend::WindowGeometry::KEY_FULLSCREEN), 1);

  // A size asked for on the command line wins over the remembered one and leaves fullscreen.
  options.width = 600;
  options.height = 700;
  // The first session did not set this and opened at the remembered 800 by 500; here the
  // remembered size is 900 by 560 in fullscreen.
  options.sizeGiven = true;
  // Starts as the wrong answer, so the check below passes only if the hook ran and saw a windowed
  // window.
  bool fullscreen = true;
  EXPECT_EQ(Play([&](long frame) {
              SDL_Window* w = TheWindow();
              ASSERT_NE(w, nullptr);
              SDL_GetWindowSize(w, &seenWidth, &seenHeight);
              fullscreen = (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN) != 0;
              if (frame == 2) Push(SDLK_q, KMOD_LCTRL);
            }),
            frontend::EXIT_OK);
  EXPECT_EQ(seenWidth, 600);
  EXPECT_EQ(seenHeight, 700);
  EXPECT_FALSE(fullscreen);
}
