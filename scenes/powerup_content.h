// The powerups' tuning, read from content/powerups.json: durations by upgrade level (entry L is the
// duration at level L, entry 0 equal to the default), products, float and boost values, and where the
// heads-up timers sit.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "common/powerup_type.h"
#include "platform/core/math.h"

class ContentNode;

struct PowerupTuning {
  PowerupType powerupType = PowerupType::Magnet;
  int defaultDuration = 0;
  std::vector<int> levelsDuration;
  std::string productID;
  // Float.
  float hoverValue = 2.5f;
  float transitionSpeed = 0.5f;
  // Speed.
  float maxSpeed = 15;
  float accelerationTime = 0.4f;
};

struct PowerupContent {
  // Indexed by PowerupType; every type is present once.
  std::array<PowerupTuning, POWERUP_TYPE_COUNT> powerups{};
  // The bars' centre from the top-left corner of the screen's safe area; the labels stand to their left.
  Vec2 timerPosition{320, -210};
  float timerSpacing = 46;
  Vec2 timerSize{300, 26};
  std::array<Color, POWERUP_TYPE_COUNT> timerColors{};

  const PowerupTuning& Of(PowerupType type) const { return powerups[static_cast<size_t>(type)]; }
};

// Reads `dir`/powerups.json; a bad file throws ContentError naming the file and JSON path.
PowerupContent LoadPowerupContent(const std::filesystem::path& dir);
// The same from the parsed file.
PowerupContent ParsePowerupContent(const ContentNode& root);
