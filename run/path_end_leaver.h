// Where her path ends with nothing beyond it (a gap's lip, a ramp's top), the ground ends under her:
// she leaves it as from a jump with no push of her own, carried on by her speed. So a rider who does
// not jump falls into the gap (or clears it off a ramp) under physics instead of halting in mid-air.
#pragma once

#include "platform/core/component.h"

class JumpController;
class Rigidbody;
class SplineFollower;

class PathEndLeaver : public Component {
 public:
  SplineFollower* splineFollower = nullptr;
  Rigidbody* body = nullptr;
  JumpController* jump = nullptr;

  // Connected to the path evaluator's dead end.
  void LeavePath();
};
