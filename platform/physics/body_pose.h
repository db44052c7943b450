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

  // Changes whenever the transform or any ancestor changes locally or is re-parented; take it before
  // reading the pose.
  static uint64_t Stamp(const Transform& t) { return t.poseVersion(); }
};
