#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stb/stb_image.h>

namespace {

namespace fs = std::filesystem;

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  bool Load(const fs::path& file) {
    int channels = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &width, &height, &channels, 3);
    if (!data) return false;
    rgb.assign(data, data + static_cast<size_t>(width) * height * 3);
    stbi_image_free(data);
    return true;
  }
  const unsigned char* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
  int DistinctColours() const {
    std::set<int> seen;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3 * 7) seen.insert(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
    return static_cast<int>(seen.size());
  }
  // Pixels within `tolerance` of the colour (per channel).
  int Count(int r, int g, int b, int tolerance) const {
    int n = 0;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
      if (std::abs(rgb[i] - r) <= tolerance && std::abs(rgb[i + 1] - g) <= tolerance &&
          std::abs(rgb[i + 2] - b) <= tolerance)
        ++n;
    return n;
  }
  // Mean colour of the top rows, away from the interface in the corners.
  std::array<double, 3> SkyTop() const {
    std::array<double, 3> sum{};
    int n = 0;
    for (int y = 2; y < 12; ++y)
      for (int x = width / 3; x < 2 * width / 3; ++x, ++n)
        for (int c = 0; c < 3; ++c) sum[static_cast<size_t>(c)] += At(x, y)[c];
    for (double& v : sum) v /= n;
    return sum;
  }
};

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
    std::string command = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x720x24' " +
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

// The costume chosen in the shop is what she wears: imported into the shot's save before it runs.
TEST_F(ScreenshotTest, TheRiderWearsTheChosenCostume) {
  struct Look {
    const char* skin;
    int r, g, b;  // the costume's jacket
  } looks[] = {{"skin_03_pirate", 0x7A, 0x1F, 0x1F}, {"skin_05_ninja", 0x1C, 0x1C, 0x24}};
  for (const Look& look : looks) {
    std::string inventory =
        std::string(R"({"p":["skin_default",")") + look.skin + R"("],"s":{"Avatar":[")" + look.skin + R"("]}})";
    nlohmann::json save = {{"i", inventory}, {"p", ""}};
    fs::path file = dir / (std::string(look.skin) + ".json");
    std::ofstream(file) << save.dump();
    std::string import = std::string(PELKA_BINARY) + " --data-dir " +
                         (dir / ("data-" + std::string(look.skin))).string() + " --import-save " + file.string() +
                         " > /dev/null 2>&1";
    ASSERT_EQ(std::system(import.c_str()), 0);
    Picture shot = Shot(look.skin, 200, "");
    EXPECT_GT(shot.Count(look.r, look.g, look.b, 12), 60) << look.skin << ": the costume's jacket is missing";
    EXPECT_LT(shot.Count(JACKET_R, JACKET_G, JACKET_B, 40), 5) << look.skin << ": the classic jacket is still worn";
  }
}

}  // namespace
