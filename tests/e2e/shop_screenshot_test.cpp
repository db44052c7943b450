// Screenshots of the shop under a virtual display: the costume grid with the preview of the focused
// costume, the gem-conversion question, and the rider in the run in two costumes, each told apart by
// the colours the costume is drawn in.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/e2e/picture.h"
#include "tests/platform/scoped_temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr int TOLERANCE = 24;
// The titles' yellow, the knight's steel, the pirate's coat and the classic red jacket.
constexpr int TITLE[] = {255, 226, 108};
constexpr int STEEL[] = {0xB8, 0xC0, 0xCC};
constexpr int PIRATE[] = {0x7A, 0x1F, 0x1F};
constexpr int CLASSIC[] = {0xE8, 0x30, 0x5A};

class ShopScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  }
  // Runs the game on its own data directory (seeded with `coins`, `gems` and the costume worn, when
  // given) and returns the last frame.
  Picture Shot(const std::string& name, const std::string& script, const std::string& size, int coins = -1,
               int gems = 0, const std::string& costume = "") {
    fs::path data = dir / ("data-" + name);
    if (coins >= 0) Seed(data, coins, gems, costume);
    std::string command = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 " + size + "x24' " +
                          std::string(PELKA_BINARY) + " --seed 5 --window " + size + " --data-dir " + data.string();
    if (!script.empty()) {
      std::ofstream(dir / (name + ".txt")) << script;
      command += " --script " + (dir / (name + ".txt")).string();
    }
    fs::path file = dir / (name + ".png");
    command += " --screenshot " + file.string() + " --frames " + (script.empty() ? "400" : "3000") + " > " +
               (dir / (name + ".log")).string() + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    Picture p;
    EXPECT_TRUE(p.Load(file)) << file;
    if (const char* keep = std::getenv("PELKA_KEEP_SHOTS"))
      fs::copy_file(file, fs::path(keep) / (name + ".png"), fs::copy_options::overwrite_existing);
    return p;
  }
  void Seed(const fs::path& data, int coins, int gems, const std::string& costume) {
    nlohmann::json inventory = {
        {"c", nlohmann::json::object()}, {"p", nlohmann::json::array()}, {"x", {{"coins", coins}, {"gems", gems}}}};
    if (!costume.empty()) {
      inventory["p"] = {"skin_default", costume};
      inventory["s"] = {{"Avatar", {costume}}};
    }
    ScopedTempDir::WriteBytes(dir / "seed.json", nlohmann::json{{"i", inventory.dump()}}.dump());
    std::string command = std::string(PELKA_BINARY) + " --data-dir " + data.string() + " --import-save " +
                          (dir / "seed.json").string() + " > " + (dir / "seed.log").string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << ScopedTempDir::ReadBytes(dir / "seed.log");
  }
  static int Near(const Picture& p, const int (&c)[3], double x0 = 0, double y0 = 0, double x1 = 1, double y1 = 1) {
    return p.CountIn(x0, y0, x1, y1, c[0], c[1], c[2], TOLERANCE);
  }

  ScopedTempDir dir;
};

constexpr const char* OPEN_SHOP = "press StartButton\npress Ok\npress Ok\npress ShopButton\nwait 1\n";

TEST_F(ShopScreenshotTest, TheGridAndThePreviewShowTheFocusedCostumeInLandscapeAndUpright) {
  for (const std::string size : {"1280x720", "720x1280", "960x720", "1680x720"}) {
    Picture p = Shot("grid-" + size, std::string(OPEN_SHOP) + "press ShopItem_skin_02_knight\nwait 0.5\n", size);
    EXPECT_GT(p.DistinctColours(), 30) << size;
    // The title at the top, the knight's armour in the grid and, larger, in the preview.
    EXPECT_GT(Near(p, TITLE, 0.2, 0, 0.8, 0.2), 300) << size;
    bool upright = p.height > p.width;
    int preview = upright ? Near(p, STEEL, 0, 0, 1, 0.45) : Near(p, STEEL, 0.62, 0, 1, 1);
    int grid = upright ? Near(p, STEEL, 0, 0.45, 1, 1) : Near(p, STEEL, 0, 0, 0.62, 1);
    EXPECT_GT(preview, 400) << size;
    EXPECT_GT(grid, 40) << size;
  }
}

TEST_F(ShopScreenshotTest, AShortfallAsksToPayTheRestInGems) {
  Picture p = Shot("conversion", std::string(OPEN_SHOP) + "press ShopItem_skin_01_racer\npress ShopActionButton\n",
                   "1280x720", 185, 40);
  // The dialog's yellow title in the middle of the screen, over the shaded shop.
  EXPECT_GT(Near(p, TITLE, 0.25, 0.3, 0.75, 0.55), 200);
  EXPECT_GT(p.DistinctColours(), 15);
  // The long question is broken into lines inside the box (about 21 % to 79 % of the width), not
  // running out past its edges; the only bright white left under the shade is the dialog's text.
  Picture::Found text = p.Where(255, 255, 255, 30);
  EXPECT_GT(text.count, 200);
  EXPECT_GT(text.left, p.width * 0.22);
  EXPECT_LT(text.right, p.width * 0.78);
}

TEST_F(ShopScreenshotTest, TheRiderWearsHerCostumeInTheRun) {
  Picture classic = Shot("run-classic", "", "1280x720", 0, 0);
  Picture pirate = Shot("run-pirate", "", "1280x720", 0, 0, "skin_03_pirate");
  EXPECT_GT(Near(classic, CLASSIC), 150);
  EXPECT_GT(Near(pirate, PIRATE), 150);
  EXPECT_LT(Near(pirate, CLASSIC), Near(classic, CLASSIC) / 4);
  EXPECT_LT(Near(classic, PIRATE), Near(pirate, PIRATE) / 4);
}

}  // namespace
