// Carries its object along a path at a follow speed, and reports reaching the path's end.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/life_token.h"
#include "platform/core/math.h"
#include "platform/spline/spline_computer.h"
#include "platform/spline/spline_sample.h"

// Motion runs in FixedUpdate, in step with physics: the engine syncs bodies to transforms before each
// physics step, so a followed body and its contacts agree with the path. A Rigidbody on the object
// is held still while followed (placed, never pushed). While `follow` is off the follower does
// nothing and physics moves the object.
class Rigidbody;

class SplineFollower : public Component {
 public:
  // Guards against chains of empty paths handing the follower on without end.
  static constexpr int MAX_PATH_SWITCHES_PER_MOVE = 8;

  // World units per second along the path; negative runs backwards.
  float followSpeed = 0;
  bool follow = true;
  // Offset in the placed object's own frame: x along the path's direction, y along its normal
  // (a hover height).
  Vec2 motionOffset{};
  // Raised once on arriving at the end in the direction of travel while following (the start when
  // running backwards); the position stays clamped there.
  Event<> onEndReached;

  SplineComputer* spline() const;
  void SetSpline(SplineComputer* computer);
  double GetPercent() const { return percent; }
  // Sets the position (clamped to 0..1); while following, the object is placed there at once.
  void SetPercent(double value);
  SplineComputer::Direction direction() const;
  // The junction at the end of the path in the given direction: its last point going forward,
  // point 0 going backward. A dead end gives no node.
  SplineComputer::NodeLink GetNextNode(SplineComputer::Direction travel) const;
  // The path's state at the present position, with the motion offset not applied.
  SplineSample sample() const;

  // Moves `distance` (>= 0) world units in the direction of travel and places the object. When an
  // end-reached listener hands the follower to another path, the rest of the distance is ridden there.
  void Move(double distance);
  // Places the object at the present position: offset position, and turned about z to the path.
  void ApplyMotion();

  void OnEnable() override;
  void FixedUpdate() override;

 private:
  void HoldBody();
  Rigidbody* OwnBody();

  SplineComputer* splineComputer = nullptr;
  // The object's body, looked up once: the follower holds it still every step.
  Rigidbody* body = nullptr;
  LifeToken bodyLife;
  uint32_t lookedUpAt = 0;
  bool lookedUp = false;
  LifeToken splineLife;
  double percent = 0;
  bool endNotified = false;
};
