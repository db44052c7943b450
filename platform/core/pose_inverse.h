// A world point brought into the frame of a world pose (position, rotation, scale), with a short way
// for the untransformed pose of a scene's root that gives the same bits as the general way.
#pragma once

#include <cmath>
#include <cstring>

#include "platform/core/math.h"

// Unrotate the offset from the pose, then unscale it (a zero scale counts as one).
Vec3 InversePosePointGeneral(Vec3 position, Quat rotation, Vec3 scale, Vec3 world);

// At the origin, unturned and unscaled, to the bit: the short way below is worked out for exactly this
// pose (a -0 or a w of -1 would change which zeros the general way gives back).
inline bool IsUntransformedPose(const Vec3& position, const Quat& rotation, const Vec3& scale) {
  static constexpr Vec3 ORIGIN{0, 0, 0}, UNIT{1, 1, 1};
  static constexpr Quat UNTURNED{0, 0, 0, 1};
  return std::memcmp(&position, &ORIGIN, sizeof ORIGIN) == 0 && std::memcmp(&rotation, &UNTURNED, sizeof UNTURNED) == 0 &&
         std::memcmp(&scale, &UNIT, sizeof UNIT) == 0;
}

// The general way's result. Under an untransformed pose that is the point itself, but with every zero
// as +0: the unrotation adds the conjugate's (-0) cross terms, and for a zero coordinate at least one
// of them is +0. Points with an infinity or a NaN (where those terms become NaN) take the general way.
inline Vec3 InversePosePoint(const Vec3& position, const Quat& rotation, const Vec3& scale, Vec3 world) {
  if (IsUntransformedPose(position, rotation, scale) && std::isfinite(world.x + world.y + world.z))
    return {world.x + 0.0f, world.y + 0.0f, world.z + 0.0f};
  return InversePosePointGeneral(position, rotation, scale, world);
}
