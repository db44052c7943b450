// Where the game's window stood and how big it was, remembered in the player's preferences between
// starts; also the WxH size of the command line.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

class Preferences;

namespace frontend {

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
};

struct WindowGeometry {
  static constexpr int MIN_WIDTH = 320;
  static constexpr int MIN_HEIGHT = 180;
  static constexpr int MAX_SIDE = 16384;
  // Of a window's title bar this much must stay on a display, so the player can grab it again.
  static constexpr int GRAB_MARGIN = 48;

  static constexpr const char* KEY_X = "WindowX";
  static constexpr const char* KEY_Y = "WindowY";
  static constexpr const char* KEY_WIDTH = "WindowWidth";
  static constexpr const char* KEY_HEIGHT = "WindowHeight";
  static constexpr const char* KEY_FULLSCREEN = "WindowFullscreen";

  int width = 1280, height = 720;
  std::optional<int> x, y;  // absent: centred
  bool fullscreen = false;

  // "1280x720" (an x or X between two whole numbers); empty when it is not such a size or out of range.
  static std::optional<WindowGeometry> ParseSize(std::string_view text);
  // The remembered geometry, or `fallback` where nothing sane is remembered.
  static WindowGeometry Load(const Preferences& prefs, const WindowGeometry& fallback);
  void Save(Preferences& prefs) const;
  // Shrinks the window to fit the largest display and forgets a position from which no display shows
  // its title bar (a monitor unplugged since), so it opens centred instead.
  WindowGeometry FitInto(const std::vector<PixelRect>& displays) const;
};

}  // namespace frontend
