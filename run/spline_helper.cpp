/*
 * Rays cast from the rider drive everything here. A hit above turns that collider into a trigger;
 * a hit below schedules its return to solid and, if it carries another path, makes that the
 * current one and refills the point cache. GetNearestPoint then searches only that cache, so its
 * answer is as fresh as the last switch.
 */
#include "run/spline_helper.h"

#include <algorithm>
#include <optional>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/raycast_hit.h"
#include "platform/spline/spline_computer.h"
#include "platform/spline/spline_follower.h"

namespace {
// More than any track path has; switching paths during the ride then allocates nothing.
constexpr size_t RESERVED_POINTS = 64;
}  // namespace

void SplineHelper::Awake() {
  splinePoints.reserve(RESERVED_POINTS);
  splineFollower = GetComponent<SplineFollower>();
  cachedTransform = &transform();
}

void SplineHelper::Start() {
  if (!splineFollower) return;
  currentComputer = splineFollower->spline();
  GetPoints(currentComputer);
}

void SplineHelper::OnDisable() {
  // Deactivation stops the restore waits; forget them so the colliders can be restored later.
  pendingRestores.clear();
}

void SplineHelper::GetPoints(SplineComputer* path) {
  splinePoints.clear();
  if (path) path->GetPoints(splinePoints, SplineComputer::Space::World);
}

// Terrain above takes priority: while there is any, nothing below is closed and the path is not
// switched.
void SplineHelper::CheckTerrainAbove() {
  RaycastHit hit;
  if (CastRay(cachedTransform->position() + Vec3(0, RAY_LIFT, 0), {0, 1}, ABOVE_RAY_LENGTH, hit)) {
    if (!hit.collider->isTrigger()) hit.collider->SetTrigger(true);
    return;
  }
  // Starting 10 above her, the ray of 50 reaches 40 below her origin.
  Vec3 origin = cachedTransform->position() + Vec3(0, BELOW_RAY_HEIGHT, 0);
  if (!CastRay(origin, {0, -1}, BELOW_RAY_LENGTH, hit)) return;
  SplineComputer* path = PathOf(hit);
  if (!path) return;
  // The opened collider must still be hit by rays while it is a trigger, or it would never be
  // found here and closed again.
  if (hit.collider->isTrigger()) ActivateDelayed(hit.collider);
  if (path != currentComputer) SwitchTo(path);
}

// Does the lower half of CheckTerrainAbove without looking up first. The ray starts just 0.3 above
// her, so terrain higher than that is not mistaken for ground.
void SplineHelper::GetNearestComputer() {
  RaycastHit hit;
  if (!CastRay(cachedTransform->position() + Vec3(0, RAY_LIFT, 0), {0, -1}, NEAREST_RAY_LENGTH, hit)) return;
  SplineComputer* path = PathOf(hit);
  if (!path) return;
  if (hit.collider->isTrigger()) ActivateDelayed(hit.collider);
  if (path != currentComputer) SwitchTo(path);
}

SplinePoint SplineHelper::GetNearestPoint() const {
  if (splinePoints.empty()) {
    Log::Error("SplineHelper has no path points");
    return SplinePoint{};
  }
  Vec3 rider = cachedTransform->position();
  const SplinePoint* nearest = &splinePoints.front();
  // Only a point closer than this can replace the first one; on a tie the earlier point stays.
  float best = NEAREST_POINT_RANGE;
  for (const SplinePoint& p : splinePoints) {
    float d = Vec3::Distance(p.position, rider);
    if (d < best) {
      best = d;
      nearest = &p;
    }
  }
  return *nearest;
}

void SplineHelper::ActivateDelayed(Collider* collider) {
  // Asked every frame while the rider is over it; one restore per collider is enough.
  if (!collider || IsRestorePending(collider)) return;
  // The token is kept with the raw pointer because the collider may be destroyed during the wait.
  pendingRestores.push_back({collider, collider->lifeToken()});
  StartCoroutine(RestoreAfterDelay(collider, collider->lifeToken()));
}

// Leaves `hit` untouched when it returns false, so callers must test the result before reading it.
bool SplineHelper::CastRay(Vec3 origin, Vec2 direction, float length, RaycastHit& hit) const {
  std::optional<RaycastHit> found = engine().physics().Raycast(origin.xy(), direction, length, TERRAIN_MASK);
  if (!found || !found->collider) return false;
  hit = *found;
  return true;
}

SplineComputer* SplineHelper::PathOf(const RaycastHit& hit) {
  return hit.collider ? hit.collider->gameObject().GetComponent<SplineComputer>() : nullptr;
}

// Changes the path and its cached points together; setting currentComputer alone would leave
// GetNearestPoint on the old path.
void SplineHelper::SwitchTo(SplineComputer* path) {
  currentComputer = path;
  GetPoints(path);
}

bool SplineHelper::IsRestorePending(const Collider* collider) const {
  return std::any_of(pendingRestores.begin(), pendingRestores.end(),
                     [collider](const PendingRestore& p) { return p.collider == collider; });
}

Coroutine SplineHelper::RestoreAfterDelay(Collider* collider, LifeToken life) {
  co_await Wait(RESTORE_DELAY);
  // Removed before the life check, so a destroyed collider leaves no entry that could block a new
  // one at the same address.
  std::erase_if(pendingRestores, [collider](const PendingRestore& p) { return p.collider == collider; });
  if (life.expired()) co_return;
  // Terrain on this layer is mesh colliders; anything else is still made solid.
  curMeshCol = dynamic_cast<MeshCollider*>(collider);
  if (curMeshCol) curMeshCol->SetConvex(false);
  collider->SetTrigger(false);
}
