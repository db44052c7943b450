// Trigger overlaps of kinematic bodies with static and kinematic colliders, which Box2D never pairs
// (it needs a dynamic body); a trigger carried by a kinematic mover such as the sun needs them.
#pragma once

#include <vector>

#include <box2d/box2d.h>

#include "platform/physics/overlap_set.h"

class Collider;
class ContactTracker;
class LayerCollisionFilter;
class StaticChanges;

class KinematicOverlaps : public b2QueryCallback {
 public:
  // How far past a mover its static neighbours are gathered: the broad phase is asked again only when
  // it has travelled that far or a static shape within it came, went or moved.
  static constexpr float REACH_MARGIN = 2.0f;

  KinematicOverlaps();

  // Finds this step's overlaps around the given bodies and reports begins and ends to the tracker.
  // `changes` holds where static shapes changed since the last update.
  void Update(const b2World& world, const std::vector<b2Body*>& kinematicBodies, const StaticChanges& changes,
              LayerCollisionFilter& filter, ContactTracker& tracker);
  // Ends the overlaps of a collider whose fixtures are gone or whose body changed kind.
  void Forget(const Collider& collider, ContactTracker& tracker) { overlaps.Forget(collider, tracker); }

  bool ReportFixture(b2Fixture* fixture) override;

 private:
  // The static fixtures whose broad-phase boxes meet a mover child's reach, good while they stay.
  struct Neighbourhood {
    const b2Fixture* fixture = nullptr;
    int child = -1;
    b2AABB reach{};
    std::vector<b2Fixture*> statics;
  };

  const Neighbourhood& NeighbourhoodOf(size_t slot, const b2World& world);
  void Test(b2Fixture* other);

  OverlapSet overlaps;
  std::vector<Neighbourhood> neighbourhoods;
  Neighbourhood* gathering = nullptr;
  // The fixture whose neighbourhood is being tested.
  b2Fixture* probe = nullptr;
  int probeChild = 0;
  LayerCollisionFilter* layerFilter = nullptr;
};
