// Screenshots of the menus under a virtual display, in landscape and in portrait: each is a real
// picture with its screen's yellow title where the layout puts it.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/e2e/picture.h"

namespace {

namespace fs = std::filesystem;

// The titles' yellow.
constexpr int TITLE_R = 255, TITLE_G = 226, TITLE_B = 108, TOLERANCE = 40;

// The name also names the shot's script, picture, log and data folder, so it must be unique among
// the shots.
struct Shot {
  const char* name;
  const char* script;
  double top, bottom;  // where the title lies, in shares of the height
};

// Each shot starts on its own empty save, so the scripts that go past the first dialog must press
// both tutorial dialogs away again.
const Shot SHOTS[] = {
    {"title", "wait 1\n", 0.1, 0.45},
    {"notification", "press StartButton\nwait 1\n", 0.3, 0.5},
    {"main", "press StartButton\npress Ok\npress Ok\n", 0.05, 0.3},
    {"settings", "press StartButton\npress Ok\npress Ok\npress SettingsButton\n", 0.0, 0.2},
    {"rider-name",
     "press StartButton\npress Ok\npress Ok\npress SettingsButton\npress RiderNameButton\ntype Anna\n"
     "press RiderNameSaveButton\nwait 1\n",
     0.0, 0.2},
    {"pause", "press StartButton\npress Ok\npress Ok\npress PlayButton\nwait 3\nback\n", 0.1, 0.3},
};

// The parameter is the window size as text, such as 1280x720. It goes unchanged into the virtual
// screen, the window option, the folder name and the check of the picture's size.
class MenuScreenshotTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    dir = fs::temp_directory_path() / ("pelka-menu-shots-" + std::to_string(::getpid()) + "-" + GetParam());
    fs::create_directories(dir);
  }
  void TearDown() override {
    // TearDown runs after a skip too, with dir still empty; the error code keeps a failed removal
    // from throwing.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
};

TEST_P(MenuScreenshotTest, EveryScreenIsDrawnWithItsTitleInPlace) {
  std::string size = GetParam();
  for (const Shot& shot : SHOTS) {
    fs::path script = dir / (std::string(shot.name) + ".txt");
    std::ofstream(script) << shot.script;
    fs::path file = dir / (std::string(shot.name) + ".png");
    std::string command = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 " + size + "x24' " +
                          std::string(PELKA_BINARY) + " --seed 5 --window " + size + " --data-dir " +
                          (dir / ("data-" + std::string(shot.name))).string() + " --script " + script.string() +
                          " --screenshot " + file.string() + " --frames 3000 > " +
                          (dir / (std::string(shot.name) + ".log")).string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    Picture p;
    ASSERT_TRUE(p.Load(file)) << file;
    EXPECT_EQ(std::to_string(p.width) + "x" + std::to_string(p.height), size);
    EXPECT_GT(p.DistinctColours(), 15) << shot.name << ": a blank or flat picture";
    // For the title shot in a picture 720 high this counts rows 72 to 324, and the band below
    // covers rows 504 to 648.
    int inTitle = p.CountIn(0.15, shot.top, 0.85, shot.bottom, TITLE_R, TITLE_G, TITLE_B, TOLERANCE);
    int below = p.CountIn(0.15, shot.bottom + 0.25, 0.85, std::min(1.0, shot.bottom + 0.45), TITLE_R, TITLE_G, TITLE_B,
                          TOLERANCE);
    EXPECT_GT(inTitle, 400) << shot.name << " " << size << ": no title where it belongs";
    // Yellow spread over the whole screen would pass the count alone. With 1000 title pixels, at
    // most 249 may lie in the lower band.
    EXPECT_GT(inTitle, below * 4) << shot.name << " " << size << ": title colour all over";
  }
}

// The first digit tells the two sizes apart. Another size starting with 1 would also be called
// Landscape, and names within a suite must be unique.
INSTANTIATE_TEST_SUITE_P(Sizes, MenuScreenshotTest, ::testing::Values("1280x720", "720x1280"),
                         [](const auto& info) { return std::string(info.param[0] == '1' ? "Landscape" : "Portrait"); });

}  // namespace
