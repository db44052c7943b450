// Screenshots of the level map under a virtual display: a fresh save, a save halfway through world 1
// (seeded into the save database before the game starts) and the dialog of world 2's blocker, in
// landscape and portrait, and the fresh map from 4:3 to 21:9. Each is judged by the looks' colours.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/levelmap/level_map_package.h"
#include "tests/e2e/picture.h"

namespace {

namespace fs = std::filesystem;

struct Rgb {
  int r, g, b;
};
constexpr Rgb UNLOCKED_FACE{51, 140, 230};
constexpr Rgb COMPLETED_FACE{230, 140, 31};
constexpr Rgb LOCKED_FACE{82, 87, 102};
constexpr Rgb STAR{255, 217, 64};
constexpr Rgb PIN{226, 59, 59};
constexpr Rgb DIALOG_BOX{20, 31, 61};
constexpr int TOLERANCE = 14;

constexpr const char* OPEN_MAP = "press StartButton\npress Ok\npress Ok\npress MapButton\nwait 2\n";

class MapScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    dir = fs::temp_directory_path() / ("pelka-map-shots-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // The first `completed` levels of world 1 done with 1 to 3 stars, the next one open.
  void Seed(const std::string& name, int completed, bool fresh) {
    EngineOptions o;
    o.dataDir = (dir / ("data-" + name)).string();
    Engine engine(o);
    LevelMapPackage& levels = engine.levelMap();
    for (int i = 1; i <= completed; ++i) {
      std::string level = "W1_L" + std::to_string(i);
      levels.SetLocked(level, false);
      levels.SetCompleted(level, true);
      for (int s = 1; s <= 1 + i % 3; ++s) levels.SetProperty(level, "star_" + std::to_string(s), true);
    }
    std::string next = "W1_L" + std::to_string(completed + 1);
    if (completed < 8) levels.SetLocked(next, false);
    if (fresh) {
      // Just back from a level: the map plays the change and walks the marker on.
      levels.SetProfileString("fresh_completed_level", "W1_L" + std::to_string(completed));
      levels.SetProfileString("fresh_unlocked_level", next);
    }
    ASSERT_TRUE(levels.Save());
    ASSERT_TRUE(engine.Shutdown());
  }

  Picture Shot(const std::string& name, const std::string& script, const std::string& size) {
    fs::path file = dir / (name + "-" + size + ".txt");
    std::ofstream(file) << script;
    fs::path png = dir / (name + "-" + size + ".png");
    fs::path data = dir / ("data-" + name);
    // Each size starts from the same save.
    fs::path copy = dir / ("run-" + name + "-" + size);
    fs::remove_all(copy);
    if (fs::exists(data)) fs::copy(data, copy, fs::copy_options::recursive);
    std::string command = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 " + size + "x24' " +
                          std::string(PELKA_BINARY) + " --seed 5 --window " + size + " --data-dir " + copy.string() +
                          " --script " + file.string() + " --screenshot " + png.string() + " --frames 3000 > " +
                          (dir / (name + ".log")).string() + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    Picture p;
    EXPECT_TRUE(p.Load(png)) << png;
    if (const char* keep = std::getenv("PELKA_KEEP_SHOTS"))
      fs::copy_file(png, fs::path(keep) / png.filename(), fs::copy_options::overwrite_existing);
    return p;
  }

  static int Count(const Picture& p, Rgb c) { return p.Count(c.r, c.g, c.b, TOLERANCE); }
  // The pin stands just above the blue face of the open level.
  static void ExpectMarkerOverTheOpenLevel(const Picture& p, const std::string& size) {
    Picture::Found face = p.Where(UNLOCKED_FACE.r, UNLOCKED_FACE.g, UNLOCKED_FACE.b, TOLERANCE);
    Picture::Found pin = p.Where(PIN.r, PIN.g, PIN.b, TOLERANCE);
    EXPECT_LT(pin.bottom, face.top + 20) << size;
    EXPECT_GT(pin.right, face.left) << size;
    EXPECT_LT(pin.left, face.right) << size;
  }

  fs::path dir;
};

TEST_F(MapScreenshotTest, AFreshSaveShowsTheFirstLevelOpenUnderTheMarkerAndTheNextOnesLocked) {
  for (const char* size : {"1280x720", "720x1280", "960x720", "1680x720"}) {
    Picture p = Shot("fresh", OPEN_MAP, size);
    EXPECT_GT(Count(p, UNLOCKED_FACE), 2000) << size << ": no open level";
    EXPECT_GT(Count(p, LOCKED_FACE), 4000) << size << ": no locked levels";
    EXPECT_GT(Count(p, PIN), 300) << size << ": no marker";
    EXPECT_LT(Count(p, COMPLETED_FACE), 50) << size << ": nothing is completed yet";
    // The open level is the one under the marker.
    ExpectMarkerOverTheOpenLevel(p, size);
  }
}

TEST_F(MapScreenshotTest, HalfwayThroughWorldOneTheDoneLevelsAreGoldWithTheirStars) {
  Seed("half", 4, true);
  for (const char* size : {"1280x720", "720x1280"}) {
    Picture p = Shot("half", std::string(OPEN_MAP) + "wait 1\n", size);
    EXPECT_GT(Count(p, COMPLETED_FACE), 3000) << size << ": no completed level";
    EXPECT_GT(Count(p, STAR), 1500) << size << ": no stars";
    EXPECT_GT(Count(p, UNLOCKED_FACE), 2000) << size << ": the fresh level is not open";
    // The marker has walked on to the fresh level, the one open level.
    ExpectMarkerOverTheOpenLevel(p, size);
  }
}

TEST_F(MapScreenshotTest, WorldTwosBlockerOpensItsDialog) {
  Seed("blocker", 8, false);
  for (const char* size : {"1280x720", "720x1280"}) {
    Picture p = Shot("blocker", std::string(OPEN_MAP) + "press Blocker_1\nwait 1\n", size);
    EXPECT_GT(p.CountIn(0.3, 0.35, 0.7, 0.6, DIALOG_BOX.r, DIALOG_BOX.g, DIALOG_BOX.b, 10), 8000)
        << size << ": no dialog in the middle";
    EXPECT_GT(p.DistinctColours(), 15) << size;
  }
}

}  // namespace
