/*
 * Turns the follower's speed along its path into a physics velocity when the path runs out.
 */
#include "run/path_end_leaver.h"

#include <cmath>

#include "platform/physics/rigidbody.h"
#include "platform/spline/spline_follower.h"
#include "run/jump_controller.h"

void PathEndLeaver::LeavePath() {
  if (!splineFollower || !body || !jump || !splineFollower->follow) return;
  Vec2 along = splineFollower->sample().tangent.xy();
  float speed = std::fabs(splineFollower->followSpeed);
  jump->Jump(0);
  // Set after the jump call, so this is the velocity she leaves with: tangent (0.6, 0.8) at speed
  // 10 gives (6, 8).
  body->SetVelocity(along * speed);
}
