/*
 * Turns the local clock's hour into a music event name; each range excludes its end, so hour 9 is
 * already "Day" and 21 is "Night".
 */
#include "audio/menu_music.h"

#include <ctime>

const char* MenuMusic::ForHour(int hour) {
  if (hour >= 5 && hour < 9) return "Dawn";
  if (hour >= 9 && hour < 17) return "Day";
  if (hour >= 17 && hour < 21) return "Dusk";
  return "Night";
}

int MenuMusic::LocalHour() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  // If the conversion fails, noon stands in, which ForHour turns into "Day".
  if (!localtime_r(&now, &local)) return 12;
  return local.tm_hour;
}
