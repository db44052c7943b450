// The day-and-night sky, read from content/sky.json: the sun's orbit and phase points, the six
// palettes, and the background layers.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "common/shape_renderer.h"
#include "common/time_event.h"
#include "platform/core/math.h"

class ContentNode;

struct SkyLayer {
  std::string name;
  ShapeKind kind = ShapeKind::HillLayer;
  float speed = 0;
  // Offset from the camera's focus.
  Vec2 position{};
  Vec2 size{40, 6};
  Color color{1, 1, 1, 1};
  float depth = 50;
  int sortingOrder = -20;
};

struct SkyContent {
  // The sun must move under the rounding step (0.01) per physics step of 0.025 s at 1 degree/s.
  static constexpr float MAX_RADIUS = 22.9f;

  Vec2 centre{-500, 1500};
  float radius = 18.85f;
  float sunRadius = 0.5f;
  Vec2 triggerSize{1, 1};
  // Offsets from the centre where each phase begins, indexed by TimeEvent.
  std::array<Vec2, TIME_EVENT_COUNT> timePoints{};
  // Sky, equator/ground and fog colours; Night's palette is what the night keeps.
  std::vector<Color> dawn, day, dusk, duskToNight1, duskToNight2, night;
  Vec2 viewOffset{0, 2.5f};
  float viewScale = 0.32f;
  float viewDepth = 80;
  Vec2 sunSize{1.8f, 1.8f};
  Vec2 moonSize{1.3f, 1.3f};
  std::vector<SkyLayer> layers;

  Vec2 PointOf(TimeEvent e) const { return timePoints[static_cast<size_t>(e)]; }
};

// Reads `dir`/sky.json; a bad file throws ContentError naming the file and JSON path. Checks that the
// phase points lie on the orbit and on the 0.01 grid and that the sun meets them in phase order.
SkyContent LoadSkyContent(const std::filesystem::path& dir);
// The same from the parsed file.
SkyContent ParseSkyContent(const ContentNode& root);
