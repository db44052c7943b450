// A circle collider: radius and offset in its object's local space (scaled by the larger axis).
#pragma once

#include "platform/physics/collider.h"

class CircleCollider : public Collider {
 public:
  explicit CircleCollider(float radius = 0.5f, Vec2 offset = {}) : radiusValue(radius) { SetOffset(offset); }

  float radius() const { return radiusValue; }
  void SetRadius(float value);

  void BuildShapes(ColliderShapes& out) const override;

 private:
  float radiusValue;
};
