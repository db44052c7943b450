#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include "tests/e2e/picture.h"

namespace {

namespace fs = std::filesystem;

class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    dir = fs::temp_directory_path() / ("pelka-shots-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // Runs the game in a window on a virtual display and returns its last frame.
  Picture Shot(const std::string& name, int frames, const std::string& extra, const std::string& screen = "1280x720") {
    fs::path file = dir / (name + ".png");
    fs::path data = dir / ("data-" + name);
    // The display libraries SDL loads and unloads leave unattributable blocks behind; the game's own
    // leaks are checked by the in-process tests.
    std::string command = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 " + screen + "x24' " +
                          std::string(PELKA_BINARY) + " --seed 5 --data-dir " + data.string() + " --screenshot " +
                          file.string() + " --frames " + std::to_string(frames) + " " + extra + " > " +
                          (dir / (name + ".log")).string() + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    Picture p;
    EXPECT_TRUE(p.Load(file)) << file;
    return p;
  }
  fs::path dir;
};

constexpr int JACKET_R = 0xE8, JACKET_G = 0x30, JACKET_B = 0x5A;

TEST_F(ScreenshotTest, FramesOfARunAreRealPictures) {
  Picture first = Shot("frame1", 1, "");
  Picture day = Shot("frame600", 600, "--continues 50");
  Picture crashed = Shot("crash", 700, "--autopilot never-jump");
  Picture dusk = Shot("dusk", 8100, "--continues 50");
  for (const Picture* p : {&first, &day, &crashed, &dusk}) {
    ASSERT_GT(p->width, 0);
    EXPECT_GT(p->DistinctColours(), 40) << "a blank or flat picture";
    EXPECT_GT(p->Count(JACKET_R, JACKET_G, JACKET_B, 40), 20) << "the rider's jacket is missing";
  }
  // The sky follows the time of day: blue by day, warm at dusk.
  auto daySky = day.SkyTop(), duskSky = dusk.SkyTop();
  EXPECT_GT(daySky[2], daySky[0]) << "a day sky is bluer than it is red";
  EXPECT_GT(duskSky[0], duskSky[2]) << "a dusk sky is redder than it is blue";
  double difference =
      std::abs(daySky[0] - duskSky[0]) + std::abs(daySky[1] - duskSky[1]) + std::abs(daySky[2] - duskSky[2]);
  EXPECT_GT(difference, 60);
}

// The gem of the heads-up display's gem counter, in its own colours.
constexpr int GEM_R = 0x37, GEM_G = 0xD7, GEM_B = 0xF0;

TEST_F(ScreenshotTest, WindowsOfEveryShapeKeepTheDisplayInTheirCornersAndTheRiderInSight) {
  struct Shape {
    const char* size;
    int width, height;
    int riderPixels;  // of her jacket, at least
  };
  // Upright she used to be squeezed to 40 pixels tall (under 100 jacket pixels); now she is 60.
  const Shape shapes[] = {{"1280x720", 1280, 720, 300}, {"600x1000", 600, 1000, 160}, {"2000x800", 2000, 800, 350}};
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.size);
    Picture p =
        Shot(std::string("window-") + s.size, 600, std::string("--continues 50 --window ") + s.size, "2560x1440");
    ASSERT_EQ(p.width, s.width);
    ASSERT_EQ(p.height, s.height);
    int shortSide = std::min(s.width, s.height);
    Picture::Found gem = p.Where(GEM_R, GEM_G, GEM_B, 12);
    ASSERT_GT(gem.count, 20) << "the gem counter is missing";
    EXPECT_GT(gem.left, s.width - shortSide / 2) << "the gem counter stands in from the right edge";
    EXPECT_LT(gem.bottom, shortSide / 5) << "the gem counter is not at the top";
    Picture::Found jacket = p.Where(JACKET_R, JACKET_G, JACKET_B, 40);
    EXPECT_GT(jacket.count, s.riderPixels);
    EXPECT_LT(jacket.right, s.width / 2) << "she rides on the left, with the track ahead in view";
  }
}

}  // namespace
