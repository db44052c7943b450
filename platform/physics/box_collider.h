// A rectangle collider: size and offset in its object's local space.
#pragma once

#include "platform/physics/collider.h"

class BoxCollider : public Collider {
 public:
  explicit BoxCollider(Vec2 size = {1, 1}, Vec2 offset = {}) : sizeValue(size) { SetOffset(offset); }

  Vec2 size() const { return sizeValue; }
  void SetSize(Vec2 value);

  void BuildShapes(ColliderShapes& out) const override;

 private:
  Vec2 sizeValue;
};
