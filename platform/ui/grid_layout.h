// Lays the active children of its object out in a grid (one column by default) while enabled.
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"

class GridLayout : public Component {
 public:
  Vec2 cellSize{420, 64};
  Vec2 spacing{0, 4};
  int columns = 1;

  void LateUpdate() override {
    int index = 0;
    for (Transform* child : transform().children()) {
      if (!child->gameObject().activeSelf()) continue;
      int col = index % columns, row = index / columns;
      Vec3 p = child->localPosition();
      child->SetLocalPosition({col * (cellSize.x + spacing.x), -row * (cellSize.y + spacing.y), p.z});
      ++index;
    }
  }
};
