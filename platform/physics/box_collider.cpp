/*
 * Builds a box as four counter-clockwise corners around the offset: size {2, 1} spans -1 to 1 by
 * -0.5 to 0.5.
 */
#include "platform/physics/box_collider.h"

#include <array>

void BoxCollider::SetSize(Vec2 value) {
  if (sizeValue == value) return;
  sizeValue = value;
  ShapeChanged();
}

void BoxCollider::BuildShapes(ColliderShapes& out) const {
  Vec2 h = sizeValue * 0.5f;
  std::array<Vec2, 4> corners{Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}};
  out.AddPolygon(corners, offset());
}
