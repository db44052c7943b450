// A light the frontend draws as a glow: intensity and colour, written by the game.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

class Light : public Component {
 public:
  static constexpr IndexedKind SCENE_INDEX = IndexedKind::Light;

  float intensity = 1;
  Color color{1, 1, 1, 1};
  // World units the glow reaches.
  float range = 3;
};
