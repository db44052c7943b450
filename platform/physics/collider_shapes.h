// Shapes of a collider in its own local space (before its object's scale), ready to become fixtures.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/math.h"

struct ColliderShape {
  enum class Kind : uint8_t { Circle, Polygon, Chain };
  Kind kind = Kind::Circle;
  // Polygon corners (convex, 3 to MAX_POLYGON_POINTS) or chain points, in the shared point list.
  uint32_t first = 0;
  uint32_t count = 0;
  Vec2 center;
  float radius = 0;
  bool bothSides = true;  // chains: solid from both sides, or only left of their direction
};

// Placement of a collider's local space in its body's space: scale first, then turn and shift.
struct ColliderFrame {
  Vec2 scale{1, 1};
  Vec2 position;
  float angle = 0;  // radians
};

class ColliderShapes {
 public:
  static constexpr int MAX_POLYGON_POINTS = 8;

  void Reserve(size_t shapes, size_t points) {
    shapeList.reserve(shapes);
    pointList.reserve(points);
  }

  void Clear() {
    shapeList.clear();
    pointList.clear();
  }
  void AddCircle(Vec2 center, float radius) {
    shapeList.push_back({ColliderShape::Kind::Circle, 0, 0, center, radius});
  }
  // A convex piece; callers decompose anything else first.
  void AddPolygon(std::span<const Vec2> corners, Vec2 offset = {}) {
    Add(ColliderShape::Kind::Polygon, corners, offset);
  }
  // An open chain of segments, solid from both sides, or only from the left of its direction (above
  // a chain that runs left to right), which costs half as much.
  void AddChain(std::span<const Vec2> points, Vec2 offset = {}, bool bothSides = true) {
    Add(ColliderShape::Kind::Chain, points, offset);
    shapeList.back().bothSides = bothSides;
  }

  const std::vector<ColliderShape>& shapes() const { return shapeList; }
  std::span<const Vec2> PointsOf(const ColliderShape& s) const { return {pointList.data() + s.first, s.count}; }

 private:
  void Add(ColliderShape::Kind kind, std::span<const Vec2> points, Vec2 offset) {
    shapeList.push_back({kind, static_cast<uint32_t>(pointList.size()), static_cast<uint32_t>(points.size()), {}, 0});
    for (Vec2 p : points) pointList.push_back(p + offset);
  }

  std::vector<ColliderShape> shapeList;
  std::vector<Vec2> pointList;
};
