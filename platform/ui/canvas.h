// Root of an interface: objects under a canvas are laid out in its logical units (1920 x 1080, origin at
// the centre, y up) and drawn over the world in sorting order.
#pragma once

#include "platform/core/component.h"

class Canvas : public Component {
 public:
  static constexpr IndexedKind SCENE_INDEX = IndexedKind::Canvas;

  static constexpr float WIDTH = 1920;
  static constexpr float HEIGHT = 1080;
  int sortingOrder = 0;
};
