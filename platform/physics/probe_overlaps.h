// Trigger overlaps of probe bodies: bodies kept out of Box2D's broad phase because code moves them
// every step (a large sensor riding along with the rider would be removed, reinserted and re-paired
// each step). Their shapes are tested each step against whatever the broad phase holds near them,
// as Box2D tests a sensor, before the step, so they see the world as Box2D's own contacts do.
#pragma once

#include <cstdint>
#include <vector>

#include <box2d/box2d.h>

#include "platform/physics/overlap_set.h"

class Collider;
class ContactTracker;
class LayerCollisionFilter;

class ProbeOverlaps {
 public:
  // Finds this step's overlaps of the probes' fixtures and reports begins and ends to the tracker.
  void Update(const b2World& world, const std::vector<b2Body*>& probes, LayerCollisionFilter& filter,
              ContactTracker& tracker);
  // Ends the overlaps of a collider whose fixtures are gone.
  void Forget(const Collider& collider, ContactTracker& tracker) { overlaps.Forget(collider, tracker); }

  // Called by the broad phase for every proxy near the probe.
  bool QueryCallback(int32 proxyId);

 private:
  OverlapSet overlaps;
  const b2BroadPhase* broadPhase = nullptr;
  LayerCollisionFilter* layerFilter = nullptr;
  // The fixture and child being tested.
  b2Fixture* probe = nullptr;
  int probeChild = 0;
  // An upright box probe's own rectangle in the world: whatever lies wholly inside it overlaps it
  // without a distance test (most of what a large probe meets, most of the time).
  b2AABB inner{};
  bool hasInner = false;
};
