// A 2D pose read from a transform (world x, y, z-rotation and scale), and a cheap change stamp.
#pragma once

#include <cstdint>
#include <cstring>

#include "platform/core/math.h"
#include "platform/core/transform.h"

struct BodyPose {
  Vec2 position;
  float angle = 0;  // radians, counter-clockwise
  Vec2 scale{1, 1};
  Quat rotation;  // the world rotation the angle was read from

  bool operator==(const BodyPose&) const = default;

  static BodyPose Of(const Transform& t) { return Of(t, {}); }
  // The pose again, the angle kept from `last` when the rotation is bit for bit the one it was read
  // from: most moves only translate, and the angle costs three inverse trigonometric functions.
  static BodyPose Of(const Transform& t, const BodyPose& last) {
    Vec3 p = t.position();
    Vec3 s = t.lossyScale();
    Quat q = t.rotation();
    float angle = SameBits(q, last.rotation) ? last.angle : q.EulerZ() * DEG2RAD;
    return {p.xy(), angle, s.xy(), q};
  }

  // Changes whenever the transform or any ancestor changes locally or is re-parented; take it before
  // reading the pose.
  static uint64_t Stamp(const Transform& t) { return t.poseVersion(); }

 private:
  static bool SameBits(const Quat& a, const Quat& b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z) && SameBits(a.w, b.w);
  }
  // By memcmp: the browser build's library has no std::bit_cast.
  static bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
};
