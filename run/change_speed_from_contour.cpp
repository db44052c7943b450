/*
 * Turns the rider's tilt into a speed push on each update, proportional to the signed angle over a
 * threshold.
 */
#include "run/change_speed_from_contour.h"

#include <cmath>

#include "platform/core/transform.h"
#include "run/accelerator.h"

void ChangeSpeedFromContour::OnUpdate() {
  // A boost holds its own speed.
  if (isBoosting.value()) return;
  Transform* rider = pelkaTransform.value();
  Accelerator* speed = accelerator.value();
  if (!rider || !speed) return;
  float a = GetAbsoluteAngle(rider->eulerAngles().z);
  if (a < 0) {
    // At 350 degrees a is -10, so with the defaults the push is |4 * -10 / 20| = 2.
    speed->ManualAccelerate(std::fabs(maxAccelerationValue * a / accelerateThreshold), accelerationRate);
  } else if (a > 0) {
    speed->ManualAccelerate(-(maxDeccelerationValue * a / deccelerateThreshold), deccelerationRate);
  }
}

float ChangeSpeedFromContour::GetAbsoluteAngle(float angle) { return angle > 180.0f ? angle - 360.0f : angle; }
