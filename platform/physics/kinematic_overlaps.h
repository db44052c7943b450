// Trigger overlaps of kinematic bodies with static and kinematic colliders, which Box2D never pairs
// (it needs a dynamic body); a trigger carried by a kinematic mover such as the sun needs them.
#pragma once

#include <vector>

#include <box2d/box2d.h>

#include "platform/physics/overlap_set.h"

class Collider;
class ContactTracker;
class LayerCollisionFilter;

class KinematicOverlaps : public b2QueryCallback {
 public:
  // Finds this step's overlaps around the given bodies and reports begins and ends to the tracker.
  void Update(const b2World& world, const std::vector<b2Body*>& kinematicBodies, LayerCollisionFilter& filter,
              ContactTracker& tracker);
  // Ends the overlaps of a collider whose fixtures are gone or whose body changed kind.
  void Forget(const Collider& collider, ContactTracker& tracker) { overlaps.Forget(collider, tracker); }

  bool ReportFixture(b2Fixture* fixture) override;

 private:
  OverlapSet overlaps;
  // The fixture whose neighbourhood is being queried.
  b2Fixture* probe = nullptr;
  int probeChild = 0;
  LayerCollisionFilter* layerFilter = nullptr;
};
