#include "scenes/powerup_content.h"

#include "platform/core/content.h"

namespace {

void ReadDurations(PowerupTuning& p, const ContentNode& n) {
  p.defaultDuration = n["defaultDuration"].Get<int>();
  if (p.defaultDuration <= 0) n["defaultDuration"].Fail("must be positive");
  ContentNode list = n["levelsDuration"];
  for (const ContentNode& d : list.AsArray()) {
    int seconds = d.Get<int>();
    if (seconds <= 0) d.Fail("must be positive");
    p.levelsDuration.push_back(seconds);
  }
  if (p.levelsDuration.empty()) list.Fail("needs at least the level 0 duration");
  // Entry L is level L: the effect and the heads-up timer read the same entry.
  if (p.levelsDuration.front() != p.defaultDuration) list[0].Fail("the level 0 duration must equal defaultDuration");
}

void ReadExtras(PowerupTuning& p, const ContentNode& n) {
  if (p.powerupType == PowerupType::Float) {
    p.hoverValue = n["hoverValue"].Get<float>();
    p.transitionSpeed = n["transitionSpeed"].Get<float>();
    if (p.transitionSpeed < 0) n["transitionSpeed"].Fail("must not be negative");
  }
  if (p.powerupType == PowerupType::Speed) {
    p.maxSpeed = n["maxSpeed"].Get<float>();
    if (p.maxSpeed <= 0) n["maxSpeed"].Fail("must be positive");
    p.accelerationTime = n["accelerationTime"].Get<float>();
    if (p.accelerationTime < 0) n["accelerationTime"].Fail("must not be negative");
  }
}

}  // namespace

PowerupContent LoadPowerupContent(const std::filesystem::path& dir) {
  ContentFile file = ContentFile::Load(dir / "powerups.json");
  ContentNode root = file.Root();
  PowerupContent c;
  std::array<bool, POWERUP_TYPE_COUNT> seen{};
  ContentNode list = root["powerups"];
  for (const ContentNode& n : list.AsArray()) {
    auto type = ParsePowerupType(n["powerupType"].Get<std::string>());
    if (!type) n["powerupType"].Fail("expected Magnet, Float or Speed");
    auto index = static_cast<size_t>(*type);
    if (seen[index]) n["powerupType"].Fail("each powerup is listed once");
    seen[index] = true;
    PowerupTuning& p = c.powerups[index];
    p.powerupType = *type;
    ReadDurations(p, n);
    p.productID = n["productID"].Get<std::string>();
    if (p.productID.empty()) n["productID"].Fail("must not be empty");
    ReadExtras(p, n);
  }
  for (size_t i = 0; i < seen.size(); ++i)
    if (!seen[i]) list.Fail("missing powerup " + std::string(POWERUP_TYPE_NAMES[i]));
  ContentNode timers = root["timers"];
  c.timerPosition = timers["position"].AsVec2();
  c.timerSpacing = timers["spacing"].Get<float>();
  c.timerSize = timers["size"].AsVec2();
  ContentNode colors = timers["colors"];
  for (size_t i = 0; i < POWERUP_TYPE_NAMES.size(); ++i) c.timerColors[i] = colors[POWERUP_TYPE_NAMES[i]].AsColor();
  return c;
}
