/*
 * Works back through a pose in reverse order: position off first, then rotation, then scale.
 */
#include "platform/core/pose_inverse.h"

Vec3 InversePosePointGeneral(Vec3 position, Quat rotation, Vec3 scale, Vec3 world) {
  Vec3 d = rotation.Inverse() * (world - position);
  auto safe = [](float v) { return v == 0 ? 1.0f : v; };
  return {d.x / safe(scale.x), d.y / safe(scale.y), d.z / safe(scale.z)};
}
