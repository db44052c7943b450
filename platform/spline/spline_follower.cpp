#include "platform/spline/spline_follower.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine_core.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"

SplineComputer* SplineFollower::spline() const {
  if (!splineComputer || splineLife.expired() || splineComputer->isDestroyed()) return nullptr;
  return splineComputer;
}

void SplineFollower::SetSpline(SplineComputer* computer) {
  splineComputer = computer;
  splineLife = computer ? computer->lifeToken() : LifeToken{};
  endNotified = false;
}

void SplineFollower::SetPercent(double value) {
  percent = std::clamp(value, 0.0, 1.0);
  endNotified = false;
  if (follow && isActiveAndEnabled()) ApplyMotion();
}

SplineComputer::Direction SplineFollower::direction() const {
  return followSpeed < 0 ? SplineComputer::Direction::Backward : SplineComputer::Direction::Forward;
}

SplineComputer::NodeLink SplineFollower::GetNextNode(SplineComputer::Direction travel) const {
  SplineComputer* path = spline();
  if (!path || path->pointCount() == 0) return {};
  int index = travel == SplineComputer::Direction::Forward ? path->pointCount() - 1 : 0;
  SplineNode* node = path->GetNode(index);
  if (!node) return {};
  return {node, index};
}

SplineSample SplineFollower::sample() const {
  SplineComputer* path = spline();
  return path ? path->Evaluate(percent) : SplineSample{};
}

void SplineFollower::Move(double distance) {
  distance = std::max(0.0, distance);
  for (int hop = 0; hop < MAX_PATH_SWITCHES_PER_MOVE; ++hop) {
    SplineComputer* path = spline();
    if (!path) return;
    SplineComputer::Direction travel = direction();
    double start = percent;
    percent = path->Travel(percent, distance, travel);
    ApplyMotion();
    double end = travel == SplineComputer::Direction::Forward ? 1.0 : 0.0;
    if (percent != end) {
      endNotified = false;
      return;
    }
    if (endNotified || distance <= 0) return;
    endNotified = true;
    double rest = distance - path->CalculateLength(start, percent);
    onEndReached.Invoke();
    // A listener that moved us on (a junction) gets the rest of this step, so the speed does not
    // dip at every path change; one that left us at the end (a dead end) keeps us there.
    bool movedOn = spline() != path || percent != end;
    if (!follow || !movedOn || rest <= 1e-9) return;
    distance = rest;
  }
}

void SplineFollower::ApplyMotion() {
  SplineComputer* path = spline();
  if (!path) return;
  SplineSample s = path->Evaluate(percent);
  Vec3 position = s.position + s.tangent * motionOffset.x + s.normal * motionOffset.y;
  Transform& t = transform();
  t.SetPosition(position);
  t.SetRotation(Quat::RotationZ(std::atan2(s.tangent.y, s.tangent.x) * RAD2DEG));
}

void SplineFollower::OnEnable() {
  if (follow) ApplyMotion();
}

void SplineFollower::FixedUpdate() {
  if (!follow || !spline()) return;
  Move(std::fabs(followSpeed) * core().time().deltaTime());
  HoldBody();
}

// The engine carries a body to its moved transform before each physics step. Between steps the
// body must not build up motion of its own: gravity would otherwise accumulate while nothing
// holds it up (a hover), and the path's speed must not be on the body either, since the engine
// writes the body back after the step (it would run a step ahead of the path) and a jump adds its
// push to the resting body. So a followed body is held still and only placed.
void SplineFollower::HoldBody() {
  if (!follow) return;
  Rigidbody* held = OwnBody();
  if (!held) return;
  held->SetVelocity({});
  held->SetAngularVelocity(0);
}

Rigidbody* SplineFollower::OwnBody() {
  if (body && !bodyLife.expired() && !body->isDestroyed()) return body;
  // An object without a body keeps without one until a component is attached.
  if (!body && lookedUp && lookedUpAt == gameObject().componentsAttached()) return nullptr;
  body = GetComponent<Rigidbody>();
  bodyLife = body ? body->lifeToken() : LifeToken{};
  lookedUp = true;
  lookedUpAt = gameObject().componentsAttached();
  return body;
}
