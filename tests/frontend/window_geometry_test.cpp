/*
 * Checks the plain value that holds a window's size, place and fullscreen flag, with no window or
 * display needed. ParseSize makes one from command line text, Save and Load carry one through
 * Preferences, and FitInto adapts one to a list of display rectangles. A position without a value
 * means the window is to be centred, and that is also how a lost or unusable place is reported.
 */
#include "frontend/window_geometry.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/storage/preferences.h"

namespace {

using frontend::PixelRect;
using frontend::WindowGeometry;

TEST(WindowGeometryTest, SizeOfTheCommandLineIsTwoWholeNumbersWithAnXBetween) {
  struct Case {
    const char* text;
    int width, height;  // 0: refused
  };
  // 320x180 is taken and 319x180 refused, so 320 is the least width. Signs, blanks, fractions and
  // a third number are refused too, not trimmed or rounded.
  const Case cases[] = {{"600x1000", 600, 1000}, {"2000X800", 2000, 800}, {"320x180", 320, 180}, {"", 0, 0},
                        {"1280", 0, 0},          {"x720", 0, 0},          {"1280x", 0, 0},       {"axb", 0, 0},
                        {"1280x720x2", 0, 0},    {"-600x1000", 0, 0},     {"319x180", 0, 0},     {"99999x800", 0, 0},
                        {" 600x1000", 0, 0},     {"600.5x1000", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::optional<WindowGeometry> g = WindowGeometry::ParseSize(c.text);
    ASSERT_EQ(g.has_value(), c.width > 0);
    if (!g) continue;
    EXPECT_EQ(g->width, c.width);
    EXPECT_EQ(g->height, c.height);
  }
}

TEST(WindowGeometryTest, WhatIsSavedLoadsAgainAndNonsenseFallsBack) {
  Preferences prefs;
  WindowGeometry fallback;
  WindowGeometry nothing = WindowGeometry::Load(prefs, fallback);
  EXPECT_EQ(nothing.width, fallback.width);
  EXPECT_FALSE(nothing.x.has_value()) << "centred when nothing is remembered";

  WindowGeometry g;
  g.width = 900;
  g.height = 1400;
  g.x = -1800;  // a monitor left of the main one
  g.y = 40;
  g.fullscreen = true;
  g.Save(prefs);
  WindowGeometry back = WindowGeometry::Load(prefs, fallback);
  EXPECT_EQ(back.width, 900);
  EXPECT_EQ(back.height, 1400);
  EXPECT_EQ(back.x, -1800);
  EXPECT_EQ(back.y, 40);
  EXPECT_TRUE(back.fullscreen);

  // Three kinds of damage at once: a number too small for a width, text where a number belongs,
  // and an x left without its y.
  prefs.SetInt(WindowGeometry::KEY_WIDTH, 3);
  prefs.SetString(WindowGeometry::KEY_HEIGHT, "tall");
  prefs.DeleteKey(WindowGeometry::KEY_Y);
  WindowGeometry broken = WindowGeometry::Load(prefs, fallback);
  EXPECT_EQ(broken.width, fallback.width);
  EXPECT_EQ(broken.height, fallback.height);
  EXPECT_FALSE(broken.x.has_value()) << "half a position is no position";
}

TEST(WindowGeometryTest, FitsTheDisplaysThatAreThereNow) {
  // Side by side: the first covers x from 0 to 1919, the second from 1920 to 4479.
  const std::vector<PixelRect> two = {{0, 0, 1920, 1040}, {1920, 0, 2560, 1400}};
  struct Case {
    const char* what;
    WindowGeometry in;
    int width, height;
    bool keepsPosition;
  };
  auto at = [](int w, int h, std::optional<int> x, std::optional<int> y) {
    WindowGeometry g;
    g.width = w;
    g.height = h;
    g.x = x;
    g.y = y;
    return g;
  };
  const Case cases[] = {
      {"on the main display", at(1280, 720, 100, 80), 1280, 720, true},
      {"on the second display", at(1280, 720, 2400, 300), 1280, 720, true},
      {"bigger than any display", at(5000, 3000, 0, 0), 2560, 1400, true},
      {"where a display used to be", at(1280, 720, 6000, 200), 1280, 720, false},
      {"title bar above every display", at(1280, 720, 100, -400), 1280, 720, false},
      {"centred", at(1280, 720, std::nullopt, std::nullopt), 1280, 720, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // 5000 by 3000 shrinks to 2560 by 1400, the larger display, though the window starts on the
    // smaller one. An x of 6000 lies beyond 4479, so the place is dropped and the size kept. A y
    // of -400 is dropped too, although the window's lower part would reach down to 320.
    WindowGeometry g = c.in.FitInto(two);
    EXPECT_EQ(g.width, c.width);
    EXPECT_EQ(g.height, c.height);
    EXPECT_EQ(g.x.has_value(), c.keepsPosition);
    if (c.keepsPosition) {
      EXPECT_EQ(g.x, c.in.x);
    }
  }
}

}  // namespace
