/*
 * Hands over radius and offset unscaled; setting an equal radius triggers no reshape.
 */
#include "platform/physics/circle_collider.h"

void CircleCollider::SetRadius(float value) {
  if (radiusValue == value) return;
  radiusValue = value;
  ShapeChanged();
}

void CircleCollider::BuildShapes(ColliderShapes& out) const { out.AddCircle(offset(), radiusValue); }
