/*
 * Waits for the follower's end-of-path event, then either puts the follower at the start of the
 * onward path or raises onReachDeadEnd. Start adds the listener and OnDestroy takes it off the
 * same follower, even if splineFollower has been reassigned in between.
 */
#include "run/path_percentage_evaluator.h"

#include "platform/core/game_object.h"
#include "platform/spline/spline_follower.h"
#include "platform/spline/spline_node.h"

namespace {
// The junction order laid by the track: 0 is the path ending here, 1 the path going on.
constexpr int ONWARD_CONNECTION = 1;
}  // namespace

void PathPercentageEvaluator::Awake() { splineFollower = GetComponent<SplineFollower>(); }

void PathPercentageEvaluator::Start() {
  if (!splineFollower) return;
  listenedFollower = splineFollower;
  listenedLife = splineFollower->lifeToken();
  listenedFollower->onEndReached.Add(this, &PathPercentageEvaluator::OnEndReached);
}

void PathPercentageEvaluator::OnDestroy() {
  // The follower may be destroyed before this component; the life token tells, so the kept pointer
  // is not used after that.
  if (listenedFollower && !listenedLife.expired()) {
    listenedFollower->onEndReached.Remove(this, &PathPercentageEvaluator::OnEndReached);
  }
  listenedFollower = nullptr;
}

void PathPercentageEvaluator::OnEndReached() {
  if (!splineFollower) return;
  SplineNode* node = splineFollower->GetNextNode(splineFollower->direction()).node;
  if (!node || node->connectionCount() <= ONWARD_CONNECTION) {
    onReachDeadEnd.Invoke();
    return;
  }
  SplineComputer* onward = node->GetConnections()[ONWARD_CONNECTION].spline;
  if (!onward) {
    onReachDeadEnd.Invoke();
    return;
  }
  // The path is switched first, so that percent 0 means the start of the new path.
  splineFollower->SetSpline(onward);
  splineFollower->SetPercent(0);
}
