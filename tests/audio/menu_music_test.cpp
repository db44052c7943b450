// The menus' music by the hour of the player's clock.
#include "audio/menu_music.h"

#include <string>

#include <gtest/gtest.h>

namespace {

TEST(MenuMusicTest, EachHourHasItsTimeOfDay) {
  const struct {
    int hour;
    const char* music;
  } cases[] = {{0, "Night"}, {4, "Night"}, {5, "Dawn"},  {8, "Dawn"},   {9, "Day"},
               {16, "Day"},  {17, "Dusk"}, {20, "Dusk"}, {21, "Night"}, {23, "Night"}};
  for (const auto& c : cases) EXPECT_EQ(std::string(MenuMusic::ForHour(c.hour)), c.music) << c.hour;
  int now = MenuMusic::LocalHour();
  EXPECT_GE(now, 0);
  EXPECT_LE(now, 23);
}

}  // namespace
