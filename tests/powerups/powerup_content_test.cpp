/*
 * Loads the shipped content tables and then damaged copies of the powerup table, expecting the
 * first to pass and the second to be refused with the path of the faulty value.
 */
#include "scenes/powerup_content.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/core/content.h"
#include "scenes/sky_content.h"
#include "scenes/track_life_content.h"
#include "tests/platform/content_edits.h"

namespace {

namespace fs = std::filesystem;
const fs::path CONTENT = fs::path(PELKA_SOURCE_DIR) / "content";

TEST(PowerupContentTest, ShippedContentLoads) {
  PowerupContent p = LoadPowerupContent(CONTENT);
  // The first level must last as long as the default, for each powerup type.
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
  ExpectEditsRefused(CONTENT, "powerups.json",
                     {{"[8, 10, 12, 14, 16]", "[10, 12, 14, 16]", "/powerups/0/levelsDuration/0"},
                      {"[6, 7, 8, 9, 10]", "[6, 0, 8]", "/powerups/1/levelsDuration/1"},
                      {"\"powerupType\": \"Speed\"", "\"powerupType\": \"Float\"", "/powerups/2/powerupType"}},
                     [](const fs::path& dir) { LoadPowerupContent(dir); });
}

}  // namespace
