// What lives on the track, read from content/track_life.json: collectibles, pickups, the biker and
// the pooled effects.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/math.h"

class ContentNode;

struct PickupLook {
  Vec2 size{1, 1};
  // Radius of the trigger the rider touches.
  float radius = 0.5f;
  Color color{1, 1, 1, 1};
  // Coins it is worth (coins and coin bags).
  int value = 0;
  // Effect played when it is picked up; empty for none.
  std::string effect;
};

struct EffectLook {
  std::string name;
  float lifetime = 0.5f;
  Vec2 size{1, 1};
  Color color{1, 1, 1, 1};
};

struct TrackLifeContent {
  PickupLook coin{{0.7f, 0.7f}, 0.45f, {1, 0.82f, 0.25f, 1}, 1, "CoinSparkle"};
  PickupLook coinBag{{1, 1}, 0.6f, {0.88f, 0.63f, 0.19f, 1}, 10, "CoinSparkle"};
  PickupLook pickup{{1.1f, 1.1f}, 0.6f, {1, 1, 1, 1}, 0, "PowerupBurst"};
  PickupLook mysteryBox{{1.2f, 1.2f}, 0.65f, {0.69f, 0.36f, 1, 1}, 0, "BoxBurst"};
  std::string mysteryBoxGlow = "BoxGlow";
  float mysteryBoxGlowDelay = 0.2f;
  float radarRadius = 6;
  Vec2 bikerSize{1.4f, 1.9f};
  // Width and height above the biker that a jump must pass through to count as a high five.
  Vec2 highFiveArea{2.6f, 7};
  std::vector<EffectLook> effects;
};

// Reads `dir`/track_life.json; a bad file throws ContentError naming the file and JSON path.
TrackLifeContent LoadTrackLifeContent(const std::filesystem::path& dir);
// The same from the parsed file.
TrackLifeContent ParseTrackLifeContent(const ContentNode& root);
