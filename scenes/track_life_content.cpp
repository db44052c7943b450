/*
 * Reads track_life.json into a TrackLifeContent. The pickups name their effects before the effects
 * list has been read, so the names are gathered in a set on the way and the references are checked
 * against it at the end.
 */
#include "scenes/track_life_content.h"

#include <set>

#include "platform/core/content.h"

namespace {

// Track pieces are a few world units across; a coin worth more than this is a typo.
constexpr float MAX_SIZE = 100;
constexpr float MAX_SECONDS = 60;
constexpr int MAX_COIN_VALUE = 1000;
constexpr size_t MAX_EFFECTS = 32;

Vec2 PositiveSize(const ContentNode& n) { return n.AsSize(MAX_SIZE); }

// The lower bound of 0.001 keeps out zero and negative values.
float Positive(const ContentNode& n, float max = MAX_SIZE) { return n.GetInRange(0.001f, max); }

// Coins and bags must carry a value; the others may carry glow fields instead, which
// ParseTrackLifeContent reads for the mystery box.
PickupLook ReadPickup(const ContentNode& n, bool withValue) {
  if (withValue) {
    n.CheckFields({"size", "radius", "color", "value", "effect"});
  } else {
    n.CheckFields({"size", "radius", "color", "effect", "glowEffect", "glowDelay"});
  }
  // Starts from PickupLook's own defaults, not from those in TrackLifeContent: a coin without
  // "color" comes out white, not gold.
  PickupLook p;
  p.size = PositiveSize(n["size"]);
  p.radius = Positive(n["radius"]);
  if (auto color = n.Optional("color")) p.color = color->AsColor();
  if (withValue) {
    p.value = n["value"].GetInRange(1, MAX_COIN_VALUE);
  }
  p.effect = n.GetOr("effect", "");
  return p;
}

}  // namespace

TrackLifeContent LoadTrackLifeContent(const std::filesystem::path& dir) {
  return ParseTrackLifeContent(ContentFile::Load(dir / "track_life.json").Root());
}

TrackLifeContent ParseTrackLifeContent(const ContentNode& root) {
  root.CheckFields({"coin", "coinBag", "pickup", "mysteryBox", "radarRadius", "biker", "effects"});
  TrackLifeContent c;
  c.coin = ReadPickup(root["coin"], true);
  c.coinBag = ReadPickup(root["coinBag"], true);
  c.pickup = ReadPickup(root["pickup"], false);
  ContentNode box = root["mysteryBox"];
  c.mysteryBox = ReadPickup(box, false);
  // Leaving out "glowEffect" turns the glow off, while leaving out "glowDelay" keeps the default
  // 0.2 s.
  c.mysteryBoxGlow = box.GetOr("glowEffect", "");
  if (auto delay = box.Optional("glowDelay")) c.mysteryBoxGlowDelay = delay->GetInRange(0.0f, MAX_SECONDS);
  c.radarRadius = Positive(root["radarRadius"]);
  ContentNode biker = root["biker"];
  biker.CheckFields({"size", "highFiveArea"});
  c.bikerSize = PositiveSize(biker["size"]);
  c.highFiveArea = PositiveSize(biker["highFiveArea"]);
  std::set<std::string> names;
  for (const ContentNode& e : root["effects"].AsArray(MAX_EFFECTS)) {
    e.CheckFields({"name", "lifetime", "size", "color"});
    EffectLook look;
    look.name = e["name"].GetName();
    // insert reports false in second when the name is already in the set.
    if (!names.insert(look.name).second) e["name"].Fail("two effects share this name");
    look.lifetime = Positive(e["lifetime"], MAX_SECONDS);
    look.size = PositiveSize(e["size"]);
    if (auto color = e.Optional("color")) look.color = color->AsColor();
    c.effects.push_back(look);
  }
  // An empty name means no effect and passes; the node only tells the error where to point.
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
