#include "scenes/track_life_content.h"

#include <set>

#include "platform/core/content.h"

namespace {

Vec2 PositiveSize(const ContentNode& n) {
  Vec2 v = n.AsVec2();
  if (v.x <= 0 || v.y <= 0) n.Fail("sizes must be positive");
  return v;
}

float Positive(const ContentNode& n) {
  float v = n.Get<float>();
  if (v <= 0) n.Fail("must be positive");
  return v;
}

PickupLook ReadPickup(const ContentNode& n, bool withValue) {
  PickupLook p;
  p.size = PositiveSize(n["size"]);
  p.radius = Positive(n["radius"]);
  if (auto color = n.Optional("color")) p.color = color->AsColor();
  if (withValue) {
    p.value = n["value"].Get<int>();
    if (p.value <= 0) n["value"].Fail("a coin is worth at least 1");
  }
  p.effect = n.GetOr("effect", "");
  return p;
}

}  // namespace

TrackLifeContent LoadTrackLifeContent(const std::filesystem::path& dir) {
  ContentFile file = ContentFile::Load(dir / "track_life.json");
  ContentNode root = file.Root();
  TrackLifeContent c;
  c.coin = ReadPickup(root["coin"], true);
  c.coinBag = ReadPickup(root["coinBag"], true);
  c.pickup = ReadPickup(root["pickup"], false);
  ContentNode box = root["mysteryBox"];
  c.mysteryBox = ReadPickup(box, false);
  c.mysteryBoxGlow = box.GetOr("glowEffect", "");
  c.mysteryBoxGlowDelay = box.GetOr("glowDelay", 0.0f);
  if (c.mysteryBoxGlowDelay < 0) box["glowDelay"].Fail("must not be negative");
  c.radarRadius = Positive(root["radarRadius"]);
  ContentNode biker = root["biker"];
  c.bikerSize = PositiveSize(biker["size"]);
  c.highFiveArea = PositiveSize(biker["highFiveArea"]);
  std::set<std::string> names;
  for (const ContentNode& e : root["effects"].AsArray()) {
    EffectLook look;
    look.name = e["name"].Get<std::string>();
    if (look.name.empty()) e["name"].Fail("an effect needs a name");
    if (!names.insert(look.name).second) e["name"].Fail("two effects share this name");
    look.lifetime = Positive(e["lifetime"]);
    look.size = PositiveSize(e["size"]);
    if (auto color = e.Optional("color")) look.color = color->AsColor();
    c.effects.push_back(look);
  }
  auto known = [&](const std::string& name, const ContentNode& at) {
    if (!name.empty() && !names.contains(name)) at.Fail("no effect named " + name);
  };
  known(c.coin.effect, root["coin"]);
  known(c.coinBag.effect, root["coinBag"]);
  known(c.pickup.effect, root["pickup"]);
  known(c.mysteryBox.effect, box);
  known(c.mysteryBoxGlow, box);
  return c;
}
