// Terrain collider: an open chain through a path's sampled points, solid from both sides or from above.
#pragma once

#include <vector>

#include "platform/physics/collider.h"

class MeshCollider : public Collider {
 public:
  explicit MeshCollider(std::vector<Vec2> points = {}) : pointList(std::move(points)) {}

  // Local points in order along the terrain; fewer than two means no terrain.
  const std::vector<Vec2>& points() const { return pointList; }
  void SetPoints(std::vector<Vec2> value);

  // Solid from both sides (the default), or only from the left of the points' direction: above
  // ground that runs left to right, for terrain nothing meets from below.
  bool solidBothSides() const { return bothSides; }
  void SetSolidBothSides(bool value);

  // Kept for the game code; a chain has no inside, so it changes nothing.
  bool isConvex() const { return convex; }
  void SetConvex(bool value) { convex = value; }

  void BuildShapes(ColliderShapes& out) const override;

 private:
  std::vector<Vec2> pointList;
  bool convex = false;
  bool bothSides = true;
};
