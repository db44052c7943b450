#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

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
  Picture Shot(const std::string& name, int frames, const std::string& extra) {
    fs::path file = dir / (name + ".png");
    fs::path data = dir / ("data-" + name);
    // The display libraries SDL loads and unloads leave unattributable blocks behind; the game's own
    // leaks are checked by the in-process tests.
    std::string command = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x720x24' " + std::string(PELKA_BINARY) + " --seed 5 --data-dir " +
                          data.string() + " --screenshot " + file.string() + " --frames " + std::to_string(frames) + " " + extra +
                          " > " + (dir / (name + ".log")).string() + " 2>&1";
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
  double difference = std::abs(daySky[0] - duskSky[0]) + std::abs(daySky[1] - duskSky[1]) + std::abs(daySky[2] - duskSky[2]);
  EXPECT_GT(difference, 60);
}

}  // namespace
