/*
 * Refreshes the ground search through the SplineHelper on each update, then has the JumpController
 * turn the rider one step towards the nearest point's normal.
 */
#include "run/follow_contour_airborne.h"

#include "platform/spline/spline_point.h"
#include "run/jump_controller.h"
#include "run/spline_helper.h"

void FollowContourAirborne::OnUpdate() {
  SplineHelper* helper = splineHelper.value();
  JumpController* jump = jumpController.value();
  if (!helper || !jump) return;
  helper->CheckTerrainAbove();
  helper->GetNearestComputer();
  // No ground found yet: nothing to turn towards.
  if (helper->splinePoints.empty()) return;
  SplinePoint nearest = helper->GetNearestPoint();
  jump->RotateToContour(nearest.normal);
}
