/*
 * Turns path following back on, if a follower is set, and ends the task.
 */
#include "run/pelka_landed.h"

#include "platform/spline/spline_follower.h"

void PelkaLanded::OnExecute() {
  if (SplineFollower* follower = splineFollower.value()) follower->follow = true;
  EndAction(true);
}
