/*
 * Compares the focus position with the limit in LateUpdate and, once past it, subtracts a rounded
 * x/y offset from the children of the containers, then tells the listeners.
 */
#include "track/floating_origin.h"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"
#include "platform/spline/spline_follower.h"

bool FloatingOrigin::IsContainer(const Transform& t) const {
  return std::find(containers.begin(), containers.end(), &t) != containers.end();
}

void FloatingOrigin::Shift(Vec3 offset) {
  for (Transform* container : containers) {
    if (!container) continue;
    for (Transform* child : container->children()) {
      // A container nested in another stays put: the outer loop moves its children, and moving it
      // as well would shift them twice.
      if (IsContainer(*child)) continue;
      child->SetLocalPosition(child->localPosition() - offset);
    }
  }
  ++shiftCount;
  onShifted.Invoke(offset);
}

void FloatingOrigin::LateUpdate() {
  if (!focus || !follower || !follower->follow || !follower->isActiveAndEnabled()) return;
  Vec3 at = focus->position();
  // The larger axis decides, but both are shifted: with the default limit, (8200.4, -35.6) gives
  // the offset (8200, -36).
  if (std::max(std::fabs(at.x), std::fabs(at.y)) <= recentreDistance) return;
  // Whole units: a position near the rider less a whole number near it is exact in float.
  Shift({std::round(at.x), std::round(at.y), 0});
}
