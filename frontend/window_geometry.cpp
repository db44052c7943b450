/*
 * Builds a window's size, optional position and fullscreen flag from text or stored preferences,
 * writes them back, and adapts them to a set of displays. Parsed and loaded sizes pass the same
 * limits in SaneSize, whereas FitInto clamps a copy to the displays. A position counts only when x
 * and y are both present.
 */
#include "frontend/window_geometry.h"

#include <algorithm>
#include <charconv>

#include "platform/storage/preferences.h"

namespace frontend {

namespace {

bool SaneSize(int w, int h) {
  return w >= WindowGeometry::MIN_WIDTH && h >= WindowGeometry::MIN_HEIGHT && w <= WindowGeometry::MAX_SIDE &&
         h <= WindowGeometry::MAX_SIDE;
}

std::optional<int> WholeNumber(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops quietly at the first character it can't use, so "720p" is caught only by ptr
  // falling short of end.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

std::optional<WindowGeometry> WindowGeometry::ParseSize(std::string_view text) {
  size_t cross = text.find_first_of("xX");
  if (cross == std::string_view::npos) return std::nullopt;
  // Splitting at the first cross leaves "720x2" as the height of "1280x720x2", which WholeNumber
  // refuses.
  std::optional<int> w = WholeNumber(text.substr(0, cross)), h = WholeNumber(text.substr(cross + 1));
  if (!w || !h || !SaneSize(*w, *h)) return std::nullopt;
  WindowGeometry g;
  g.width = *w;
  g.height = *h;
  return g;
}

WindowGeometry WindowGeometry::Load(const Preferences& prefs, const WindowGeometry& fallback) {
  WindowGeometry g = fallback;
  // A missing size reads as 0, which SaneSize rejects, so the fallback's width and height stay
  // together as a pair.
  int w = prefs.GetInt(KEY_WIDTH, 0), h = prefs.GetInt(KEY_HEIGHT, 0);
  if (SaneSize(w, h)) {
    g.width = w;
    g.height = h;
  }
  if (prefs.HasKey(KEY_X) && prefs.HasKey(KEY_Y)) {
    g.x = prefs.GetInt(KEY_X);
    g.y = prefs.GetInt(KEY_Y);
  }
  g.fullscreen = prefs.GetBool(KEY_FULLSCREEN, fallback.fullscreen);
  return g;
}

void WindowGeometry::Save(Preferences& prefs) const {
  prefs.SetInt(KEY_WIDTH, width);
  prefs.SetInt(KEY_HEIGHT, height);
  if (x && y) {
    prefs.SetInt(KEY_X, *x);
    prefs.SetInt(KEY_Y, *y);
  }
  prefs.SetBool(KEY_FULLSCREEN, fullscreen);
}

WindowGeometry WindowGeometry::FitInto(const std::vector<PixelRect>& displays) const {
  WindowGeometry g = *this;
  if (displays.empty()) return g;
  const PixelRect& largest =
      *std::max_element(displays.begin(), displays.end(), [](const PixelRect& a, const PixelRect& b) {
        return static_cast<long>(a.width) * a.height < static_cast<long>(b.width) * b.height;
      });
  // The inner max keeps the upper bound from dropping below the lower one, which std::clamp
  // requires: a display 300 wide gives 320.
  g.width = std::clamp(g.width, MIN_WIDTH, std::max(largest.width, MIN_WIDTH));
  g.height = std::clamp(g.height, MIN_HEIGHT, std::max(largest.height, MIN_HEIGHT));
  if (!g.x || !g.y) return g;
  // The strip along the window's top edge that a player would drag.
  int left = *g.x, right = *g.x + g.width, top = *g.y;
  bool grabbable = std::any_of(displays.begin(), displays.end(), [&](const PixelRect& d) {
    // Negative when window and display don't overlap sideways. With x = 1900 on a display spanning
    // 0 to 1920, only 20 pixels show, short of GRAB_MARGIN.
    int shown = std::min(right, d.x + d.width) - std::max(left, d.x);
    return shown >= GRAB_MARGIN && top >= d.y && top < d.y + d.height - GRAB_MARGIN;
  });
  if (!grabbable) {
    g.x.reset();
    g.y.reset();
  }
  return g;
}

}  // namespace frontend
