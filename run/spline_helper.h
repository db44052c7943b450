// While the rider is in the air: finds the path below her, gives the nearest point of it, and opens
// terrain above her (so she rises through it) and closes terrain below her (so she lands on it).
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/life_token.h"
#include "platform/core/math.h"
#include "platform/spline/spline_point.h"

class Collider;
class MeshCollider;
class SplineComputer;
class SplineFollower;
class Transform;
struct RaycastHit;

class SplineHelper : public Component {
 public:
  // Ridable terrain sits on this layer, with its path on the same object.
  static constexpr int TERRAIN_LAYER = 11;
  static constexpr uint32_t TERRAIN_MASK = 1u << TERRAIN_LAYER;  // 2048
  // The rider's origin is at her wheels, on the path; the terrain's collider is a chain of chords that
  // runs a hair above the curve in hollows, so rays start from her hips or the ground under her
  // wheels would count as terrain above her.
  static constexpr float RAY_LIFT = 0.3f;
  static constexpr float ABOVE_RAY_LENGTH = 300;
  static constexpr float BELOW_RAY_HEIGHT = 10;
  static constexpr float BELOW_RAY_LENGTH = 50;
  static constexpr float NEAREST_RAY_LENGTH = 300;
  static constexpr float RESTORE_DELAY = 0.1f;
  static constexpr float NEAREST_POINT_RANGE = 100;

  SplineComputer* currentComputer = nullptr;
  SplineFollower* splineFollower = nullptr;
  Transform* cachedTransform = nullptr;
  std::vector<SplinePoint> splinePoints;
  MeshCollider* curMeshCol = nullptr;

  void Awake() override;
  void Start() override;
  void OnDisable() override;

  // Caches the world-space points of `path`.
  void GetPoints(SplineComputer* path);
  void CheckTerrainAbove();
  void GetNearestComputer();
  // The cached point nearest the rider (within 100 units; otherwise the first point).
  SplinePoint GetNearestPoint() const;
  // Makes a terrain collider solid again 0.1 s of game time from now.
  void ActivateDelayed(Collider* collider);

 private:
  struct PendingRestore {
    Collider* collider;
    LifeToken life;
  };

  bool CastRay(Vec3 origin, Vec2 direction, float length, RaycastHit& hit) const;
  // The path on the hit object, or null.
  static SplineComputer* PathOf(const RaycastHit& hit);
  void SwitchTo(SplineComputer* path);
  bool IsRestorePending(const Collider* collider) const;
  Coroutine RestoreAfterDelay(Collider* collider, LifeToken life);

  std::vector<PendingRestore> pendingRestores;
};
