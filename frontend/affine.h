// A 2D affine transform (rotation, scale, shear and translation) from local to target coordinates.
#pragma once

#include <cmath>

#include "platform/core/math.h"

namespace frontend {

struct Affine {
  // x' = a x + c y + tx, y' = b x + d y + ty
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  bool operator==(const Affine&) const = default;

  static Affine Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  static Affine Rotate(float degrees) {
    float r = degrees * DEG2RAD, cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
  }
  // Translation, then rotation, then scale: how an object's pose maps its local points.
  static Affine Pose(Vec2 position, float degrees, Vec2 scale) {
    return Translate(position) * Rotate(degrees) * Scale(scale);
  }
  // A 3D pose seen in the picture plane: turns about x or y show as mirroring or squashing.
  static Affine Pose(Vec3 position, Quat rotation, Vec3 scale) {
    Vec3 right = rotation * Vec3{1, 0, 0};
    Vec3 up = rotation * Vec3{0, 1, 0};
    return {right.x * scale.x, right.y * scale.x, up.x * scale.y, up.y * scale.y, position.x, position.y};
  }

  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  // How much a unit length grows, on average over both axes (picks circle detail).
  float ScaleFactor() const { return std::sqrt(std::fabs(a * d - b * c)); }

  Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
};

}  // namespace frontend
