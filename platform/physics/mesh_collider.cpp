/*
 * Stores the terrain's points and sidedness, calls ShapeChanged when they are set, and hands them
 * over as a single chain.
 */
#include "platform/physics/mesh_collider.h"

void MeshCollider::SetPoints(std::vector<Vec2> value) {
  pointList = std::move(value);
  ShapeChanged();
}

void MeshCollider::SetSolidBothSides(bool value) {
  if (bothSides == value) return;
  bothSides = value;
  ShapeChanged();
}

void MeshCollider::BuildShapes(ColliderShapes& out) const {
  if (pointList.size() < 2) return;
  out.AddChain(pointList, offset(), bothSides);
}
