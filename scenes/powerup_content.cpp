/*
 * Turns the powerup JSON into a PowerupContent and rejects bad input on the way. Loading from a
 * folder only opens the file and hands its root to the parser, which does all the checking. Each
 * list entry is matched to its type first, since the type decides which fields are allowed and
 * which slot is filled; durations and type-specific values follow, then the timer layout. A failed
 * check throws, so the caller gets either a complete result or none.
 */
#include "scenes/powerup_content.h"

#include <cmath>

#include "platform/core/content.h"

namespace {

constexpr int MAX_DURATION = 600;
constexpr size_t MAX_LEVELS = 16;
constexpr float MAX_SPEED = 200;
constexpr float MAX_SECONDS = 60;
// The interface canvas is 1920 x 1080 about its centre; a bar may be placed a little off it.
constexpr float MAX_CANVAS = 4000;

// An empty list must fail before front() is read. With a default of 10, a list of 10, 12, 15
// passes, while 12, 15 fails at its first entry.
void ReadDurations(PowerupTuning& p, const ContentNode& n) {
  p.defaultDuration = n["defaultDuration"].GetInRange(1, MAX_DURATION);
  ContentNode list = n["levelsDuration"];
  for (const ContentNode& d : list.AsArray(MAX_LEVELS)) p.levelsDuration.push_back(d.GetInRange(1, MAX_DURATION));
  if (p.levelsDuration.empty()) list.Fail("needs at least the level 0 duration");
  // Entry L is level L: the effect and the heads-up timer read the same entry.
  if (p.levelsDuration.front() != p.defaultDuration) list[0].Fail("the level 0 duration must equal defaultDuration");
}

// Relies on powerupType being set already. Fields of the other types keep their defaults from the
// struct.
void ReadExtras(PowerupTuning& p, const ContentNode& n) {
  if (p.powerupType == PowerupType::Float) {
    p.hoverValue = n["hoverValue"].GetInRange(0.0f, 50.0f);
    p.transitionSpeed = n["transitionSpeed"].GetInRange(0.0f, MAX_SECONDS);
  }
  if (p.powerupType == PowerupType::Speed) {
    p.maxSpeed = n["maxSpeed"].GetInRange(0.001f, MAX_SPEED);
    p.accelerationTime = n["accelerationTime"].GetInRange(0.0f, MAX_SECONDS);
  }
}

}  // namespace

PowerupContent LoadPowerupContent(const std::filesystem::path& dir) {
  return ParsePowerupContent(ContentFile::Load(dir / "powerups.json").Root());
}

PowerupContent ParsePowerupContent(const ContentNode& root) {
  root.CheckFields({"powerups", "timers"});
  PowerupContent c;
  // Catches duplicates during the loop and gaps after it: Magnet, Float, Float fails at the third
  // entry, while Magnet, Float alone fails for the missing Speed.
  std::array<bool, POWERUP_TYPE_COUNT> seen{};
  ContentNode list = root["powerups"];
  for (const ContentNode& n : list.AsArray(POWERUP_TYPE_COUNT)) {
    auto type = ParsePowerupType(n["powerupType"].Get<std::string>());
    if (!type) n["powerupType"].Fail("expected Magnet, Float or Speed");
    auto index = static_cast<size_t>(*type);
    if (seen[index]) n["powerupType"].Fail("each powerup is listed once");
    seen[index] = true;
    // The slot comes from the type, not from the place in the file, so entries may be listed in
    // any order and Of() still finds them.
    PowerupTuning& p = c.powerups[index];
    p.powerupType = *type;
    if (*type == PowerupType::Float) {
      n.CheckFields({"powerupType", "defaultDuration", "levelsDuration", "productID", "hoverValue", "transitionSpeed"});
    } else if (*type == PowerupType::Speed) {
      n.CheckFields({"powerupType", "defaultDuration", "levelsDuration", "productID", "maxSpeed", "accelerationTime"});
    } else {
      n.CheckFields({"powerupType", "defaultDuration", "levelsDuration", "productID"});
    }
    ReadDurations(p, n);
    p.productID = n["productID"].GetName();
    ReadExtras(p, n);
  }
  for (size_t i = 0; i < seen.size(); ++i)
    if (!seen[i]) list.Fail("missing powerup " + std::string(POWERUP_TYPE_NAMES[i]));
  ContentNode timers = root["timers"];
  timers.CheckFields({"position", "spacing", "size", "colors"});
  c.timerPosition = timers["position"].AsVec2();
  // Written as a negated "within" test so that a NaN, for which every comparison is false, is
  // refused too.
  if (!(std::fabs(c.timerPosition.x) <= MAX_CANVAS && std::fabs(c.timerPosition.y) <= MAX_CANVAS))
    timers["position"].Fail("must lie within -4000..4000");
  c.timerSpacing = timers["spacing"].GetInRange(0.0f, MAX_CANVAS);
  c.timerSize = timers["size"].AsSize(MAX_CANVAS);
  ContentNode colors = timers["colors"];
  colors.CheckFields({"Magnet", "Float", "Speed"});
  for (size_t i = 0; i < POWERUP_TYPE_NAMES.size(); ++i) c.timerColors[i] = colors[POWERUP_TYPE_NAMES[i]].AsColor();
  return c;
}
