// One control point of a path: where it is, its curve handles, which way is up and how wide it is.
#pragma once

#include "platform/core/math.h"

struct SplinePoint {
  Vec3 position{};
  // Curve handles (absolute positions): `tangent` shapes the curve arriving at the point,
  // `tangent2` the curve leaving it. Paths with automatic tangents fill them in themselves.
  Vec3 tangent{};
  Vec3 tangent2{};
  Vec3 normal{0, 1, 0};
  float size = 1;

  constexpr SplinePoint() = default;
  constexpr explicit SplinePoint(Vec3 position_, float size_ = 1)
      : position(position_), tangent(position_), tangent2(position_), size(size_) {}
};
