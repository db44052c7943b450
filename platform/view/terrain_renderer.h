// Asks the frontend to draw the ground under the path on the same object, filled down to `depth`.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

class TerrainRenderer : public Component {
 public:
  static constexpr IndexedKind SCENE_INDEX = IndexedKind::Terrain;

  Color top{0.42f, 0.72f, 0.33f, 1};
  Color fill{0.55f, 0.38f, 0.24f, 1};
  float depth = 40;
  // A raised deck (platform rides) is drawn as planks on posts instead of a filled hill.
  bool deck = false;
};
