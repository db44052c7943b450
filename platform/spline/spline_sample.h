// The state of a path at one position: where it is, which way it runs, which way is up, how wide.
#pragma once

#include "platform/core/math.h"

struct SplineSample {
  Vec3 position{};
  // Direction of the path at this position, normalised.
  Vec3 tangent{1, 0, 0};
  // Up: perpendicular to the tangent in the xy plane, on the +y side of a path running towards +x.
  Vec3 normal{0, 1, 0};
  float size = 1;
  // Position on the path, 0 at its first point and 1 at its last.
  double percent = 0;
};
