// Root of an interface: objects under a canvas are laid out in its logical units (origin at the centre,
// y up) and drawn over the world in sorting order. The window's shorter side is 1080 units, so a
// 16:9 window is 1920 x 1080; objects with a UiAnchor keep to the edges of wider or taller ones.
#pragma once

#include "platform/core/component.h"

class Canvas : public Component {
 public:
  static constexpr IndexedKind SCENE_INDEX = IndexedKind::Canvas;

  static constexpr float WIDTH = 1920;
  static constexpr float HEIGHT = 1080;
  static constexpr float SHORT_SIDE = HEIGHT;
  int sortingOrder = 0;
};
