#include "scenes/powerup_content.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/content.h"
#include "scenes/sky_content.h"
#include "scenes/track_life_content.h"

namespace {

namespace fs = std::filesystem;
const fs::path CONTENT = fs::path(PELKA_SOURCE_DIR) / "content";

TEST(PowerupContentTest, ShippedContentLoads) {
  PowerupContent p = LoadPowerupContent(CONTENT);
  for (int i = 0; i < POWERUP_TYPE_COUNT; ++i) {
    const PowerupTuning& t = p.Of(static_cast<PowerupType>(i));
    EXPECT_EQ(t.levelsDuration.front(), t.defaultDuration) << POWERUP_TYPE_NAMES[static_cast<size_t>(i)];
  }
  TrackLifeContent life = LoadTrackLifeContent(CONTENT);
  EXPECT_EQ(life.coin.value, 1);
  EXPECT_FALSE(life.effects.empty());
  EXPECT_NO_THROW(LoadSkyContent(CONTENT));
}

TEST(PowerupContentTest, BadTablesNameTheirPlace) {
  fs::path dir = fs::temp_directory_path() / ("pelka_powerups_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string text;
  {
    std::ifstream in(CONTENT / "powerups.json");
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  struct Case {
    std::string from, to, path;
  };
  for (const Case& c : {Case{"[8, 10, 12, 14, 16]", "[10, 12, 14, 16]", "/powerups/0/levelsDuration/0"},
                        Case{"[6, 7, 8, 9, 10]", "[6, 0, 8]", "/powerups/1/levelsDuration/1"},
                        Case{"\"powerupType\": \"Speed\"", "\"powerupType\": \"Float\"", "/powerups/2/powerupType"}}) {
    std::string changed = text;
    size_t at = changed.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.from;
    changed.replace(at, c.from.size(), c.to);
    std::ofstream(dir / "powerups.json") << changed;
    try {
      LoadPowerupContent(dir);
      ADD_FAILURE() << "accepted " << c.to;
    } catch (const ContentError& e) {
      EXPECT_EQ(e.Path(), c.path) << e.what();
    }
  }
  fs::remove_all(dir);
}

}  // namespace
