#include "track/material_parallax.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/spline/spline_follower.h"

void MaterialParallax::Update() {
  float followSpeed = splineFollower ? splineFollower->followSpeed : 0;
  float ratio = speedThreshold != 0 ? followSpeed / speedThreshold : 0;
  // Clamped by hand: a negative configured speed must give 0, not an invalid clamp range.
  speedRelative = std::max(0.0f, std::min(ratio * speed, speed));
  if (isDebug) Log::Info("Parallax ratio: {} speedRelative: {}", ratio, speedRelative);
  float x = offset.x + speedRelative * engine().time().deltaTime();
  if (x >= 1) x = 0;
  offset.x = x;
}
