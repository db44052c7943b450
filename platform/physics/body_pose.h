// A 2D pose read from a transform (world x, y, z-rotation and scale), and a cheap change stamp.
#pragma once

#include <cstdint>

#include "platform/core/math.h"
#include "platform/core/transform.h"

struct BodyPose {
  Vec2 position;
  float angle = 0;  // radians, counter-clockwise
  Vec2 scale{1, 1};

  bool operator==(const BodyPose&) const = default;

  static BodyPose Of(const Transform& t) {
    Vec3 p = t.position();
    Vec3 s = t.lossyScale();
    return {p.xy(), t.eulerAngles().z * DEG2RAD, s.xy()};
  }

  // Changes whenever the transform or any ancestor changes locally or is re-parented.
  static uint64_t Stamp(const Transform& t) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (const Transform* p = &t; p; p = p->parent()) {
      h = (h ^ reinterpret_cast<uintptr_t>(p)) * 0x100000001b3ull;
      h = (h ^ p->changeVersion()) * 0x100000001b3ull;
    }
    return h;
  }
};
