// A polygon collider from a list of local corners; concave outlines are split into triangles.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/collider.h"

class PolygonCollider : public Collider {
 public:
  explicit PolygonCollider(std::vector<Vec2> points = {});

  // The outline in order (either winding); it must not cross itself.
  const std::vector<Vec2>& points() const { return pointList; }
  void SetPoints(std::vector<Vec2> value);

  void BuildShapes(ColliderShapes& out) const override;

 private:
  void Decompose();

  std::vector<Vec2> pointList;
  // Convex pieces of the outline, flattened, with their corner counts.
  std::vector<Vec2> piecePoints;
  std::vector<uint32_t> pieceCounts;
};
