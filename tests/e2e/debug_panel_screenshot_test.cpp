// The debug panel drawn over the main menu in a real window under a virtual display: opened, it is
// a dark window with its title bar in the top left corner over the menu; closed again, nothing of it
// is left.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/e2e/picture.h"

namespace {

namespace fs = std::filesystem;

// The panel's window body and its active title bar, in pixels from the top left (the panel is laid
// out in pixels, the same in every window shape).
constexpr int BODY_R = 15, BODY_G = 15, BODY_B = 16;
constexpr int TITLE_R = 41, TITLE_G = 74, TITLE_B = 122;
constexpr int TOLERANCE = 6;
constexpr int LEFT = 20, RIGHT = 460, TOP = 20, TITLE_BOTTOM = 36, BODY_TOP = 44, BOTTOM = 320;

// Pixels near the colour inside a rectangle given in pixels.
int CountInPixels(const Picture& p, int x0, int y0, int x1, int y1, int r, int g, int b) {
  double w = p.width, h = p.height;
  return p.CountIn(x0 / w, y0 / h, x1 / w, y1 / h, r, g, b, TOLERANCE);
}

constexpr const char* TO_MAIN_MENU = "press StartButton\npress Ok\npress Ok\n";

class DebugPanelScreenshotTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    dir = fs::temp_directory_path() / ("pelka-debug-shots-" + std::to_string(::getpid()) + "-" + GetParam());
    fs::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  Picture Shoot(const std::string& name, const std::string& script) {
    fs::path file = dir / (name + ".txt");
    std::ofstream(file) << script;
    fs::path png = dir / (name + ".png");
    std::string size = GetParam();
    std::string command = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 " + size + "x24' " +
                          std::string(PELKA_BINARY) + " --seed 5 --window " + size + " --data-dir " +
                          (dir / ("data-" + name)).string() + " --script " + file.string() + " --screenshot " +
                          png.string() + " --frames 3000 > " + (dir / (name + ".log")).string() + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    Picture p;
    EXPECT_TRUE(p.Load(png)) << png;
    return p;
  }
  fs::path dir;
};

TEST_P(DebugPanelScreenshotTest, ThePanelCoversTheTopLeftOfTheMenuWhileOpenAndIsGoneOnceClosed) {
  Picture open =
      Shoot("open", std::string(TO_MAIN_MENU) + "debug set Coins 250\ndebug AddCoins\ndebug open\nwait 0.5\n");
  ASSERT_FALSE(open.rgb.empty());
  int area = (RIGHT - LEFT) * (BOTTOM - BODY_TOP);
  int body = CountInPixels(open, LEFT, BODY_TOP, RIGHT, BOTTOM, BODY_R, BODY_G, BODY_B);
  int title = CountInPixels(open, LEFT, TOP, RIGHT, TITLE_BOTTOM, TITLE_R, TITLE_G, TITLE_B);
  EXPECT_GT(body, area / 3) << "no dark panel body";
  EXPECT_GT(title, (RIGHT - LEFT) * (TITLE_BOTTOM - TOP) / 2) << "no title bar";
  // The menu is still drawn around the panel.
  EXPECT_GT(open.DistinctColours(), 15);

  Picture closed = Shoot("closed", std::string(TO_MAIN_MENU) + "debug open\nwait 0.5\ndebug close\nwait 0.5\n");
  ASSERT_FALSE(closed.rgb.empty());
  EXPECT_LT(CountInPixels(closed, LEFT, BODY_TOP, RIGHT, BOTTOM, BODY_R, BODY_G, BODY_B), area / 50);
  EXPECT_LT(CountInPixels(closed, LEFT, TOP, RIGHT, TITLE_BOTTOM, TITLE_R, TITLE_G, TITLE_B), 20);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DebugPanelScreenshotTest, ::testing::Values("1280x720", "720x1280"),
                         [](const auto& info) { return std::string(info.param[0] == '1' ? "Landscape" : "Portrait"); });

}  // namespace
