// The menus' music follows the player's own time of day: the morning, day, evening or night music of
// the ride (the sound manager's "Dawn", "Day", "Dusk" and "Night" events).
#pragma once

struct MenuMusic {
  // 5-9 "Dawn", 9-17 "Day", 17-21 "Dusk", otherwise "Night".
  static const char* ForHour(int hour);
  // The local clock's hour, 0-23.
  static int LocalHour();
};
