// Keeps the ride near the world's origin: once the rider is farther from it than `recentreDistance`,
// everything placed along the track moves back by the same whole-unit offset, so positions keep
// their precision (and the physics its contacts) however far she rides.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"

class SplineFollower;
class Transform;

class FloatingOrigin : public Component {
 public:
  // Well inside the range where floats resolve positions finer than the physics' contact slop.
  static constexpr float RECENTRE_DISTANCE = 8192;

  // The rider: her position decides when and by how much.
  Transform* focus = nullptr;
  // Moves happen only while she follows her path, never mid-flight.
  SplineFollower* follower = nullptr;
  // Objects whose children stand in world space; their children move, they stay.
  std::vector<Transform*> containers;
  float recentreDistance = RECENTRE_DISTANCE;

  // Raised after a move with the offset taken off every position, for whatever keeps world
  // positions of its own (a camera's focus, a start point).
  Event<Vec3> onShifted;
  int shiftCount = 0;

  // Moves everything in the containers by -offset at once.
  void Shift(Vec3 offset);
  void LateUpdate() override;

 private:
  bool IsContainer(const Transform& t) const;
};
