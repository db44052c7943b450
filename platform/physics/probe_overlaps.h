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
class StaticChanges;

class ProbeOverlaps {
 public:
  // How far past a probe its static neighbours are gathered, so that the broad phase is asked again
  // only when the probe has travelled that far or a static shape within it came, went or moved.
  // Wider asks less often but tests more pieces each step; 4 m did best of 2 to 8 for the rider's sensors.
  static constexpr float REACH_MARGIN = 4.0f;

  ProbeOverlaps();

  // Finds this step's overlaps of the probes' fixtures with the static shapes and the moving bodies'
  // shapes, and reports begins and ends to the tracker. `changes` holds where static shapes were
  // built, moved, reshaped, destroyed or changed layer since the last update.
  void Update(const b2World& world, const std::vector<b2Body*>& probes, const std::vector<b2Body*>& movers,
              const StaticChanges& changes, LayerCollisionFilter& filter, ContactTracker& tracker);
  // Ends the overlaps of a collider whose fixtures are gone.
  void Forget(const Collider& collider, ContactTracker& tracker) { overlaps.Forget(collider, tracker); }

  // Called by the broad phase for every proxy near a probe's reach: keeps the static ones its layer meets.
  bool QueryCallback(int32 proxyId);

 private:
  struct Piece {
    b2Fixture* fixture;
    int child;
  };
  // The static pieces whose boxes meet a probe child's reach, good while the static shapes stay.
  struct Neighbourhood {
    const b2Fixture* probe = nullptr;
    int probeChild = -1;
    b2AABB reach{};
    std::vector<Piece> statics;
  };

  Neighbourhood& NeighbourhoodOf(size_t slot, const b2AABB& box);
  // Tests one piece whose box meets the probe's (a piece whose box misses it cannot touch it).
  void Test(b2Fixture* other, int child);

  OverlapSet overlaps;
  std::vector<Neighbourhood> neighbourhoods;
  const b2BroadPhase* broadPhase = nullptr;
  LayerCollisionFilter* layerFilter = nullptr;
  Neighbourhood* gathering = nullptr;
  // The fixture and child being tested, and its box in the world.
  b2Fixture* probe = nullptr;
  int probeChild = 0;
  b2AABB probeBox{};
  // An upright box probe's own rectangle in the world: whatever lies wholly inside it, or has a corner
  // in it, overlaps it without a distance test (most of what a large probe meets, most of the time).
  b2AABB inner{};
  bool hasInner = false;
};
