/*
 * On each spawn the path is looked up again through the parents and set before the percent, which
 * is a place along that path. Random start and speed keep neighbours from moving in step.
 */
#include "run/spline_computer_setter.h"

#include "platform/core/game_object.h"
#include "platform/engine/engine.h"
#include "platform/spline/spline_computer.h"
#include "platform/spline/spline_follower.h"

void SplineComputerSetter::OnSpawned() {
  auto* follower = GetComponent<SplineFollower>();
  if (!follower) return;
  follower->SetSpline(gameObject().GetComponentInParent<SplineComputer>());
  Random& random = engine().random();
  follower->SetPercent(random.Range(MIN_START, MAX_START));
  follower->followSpeed = random.Range(MIN_SPEED, MAX_SPEED);
}
