// The closest thing a ray met: collider, world point, surface normal and distance from the origin.
#pragma once

#include "platform/core/math.h"

class Collider;

struct RaycastHit {
  Collider* collider = nullptr;
  Vec2 point;
  // Faces the ray's origin.
  Vec2 normal;
  float distance = 0;
};
