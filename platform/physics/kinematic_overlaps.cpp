/*
 * Finds by hand the trigger overlaps of kinematic bodies. For each child shape of each kinematic
 * fixture, Update tests the static fixtures from a cached neighbourhood and then the fixtures of
 * the other kinematic bodies. Test adds the overlapping collider pairs to a set, which is
 * committed to the tracker once all bodies are done. `probe`, `probeChild` and `layerFilter` carry
 * the current subject from Update to the helpers, so these work only during an update.
 */
#include "platform/physics/kinematic_overlaps.h"

#include <algorithm>

#include "platform/physics/box_tests.h"
#include "platform/physics/collider.h"
#include "platform/physics/fixture_builder.h"
#include "platform/physics/layer_collision_filter.h"
#include "platform/physics/static_changes.h"

namespace {

constexpr size_t RESERVED_NEIGHBOURHOODS = 4;
constexpr size_t RESERVED_STATICS = 64;

Collider* ColliderOf(const b2Fixture* f) { return FixtureBuilder::OwnerOf(*f); }

}  // namespace

KinematicOverlaps::KinematicOverlaps() { neighbourhoods.reserve(RESERVED_NEIGHBOURHOODS); }

void KinematicOverlaps::Update(const b2World& world, const std::vector<b2Body*>& kinematicBodies,
                               const StaticChanges& changes, LayerCollisionFilter& filter, ContactTracker& tracker) {
  // Must come before any testing: the lists hold raw fixture pointers, and clearing `fixture`
  // forces a new query before they are used again.
  if (!changes.empty())
    for (Neighbourhood& n : neighbourhoods)
      if (changes.Touches(n.reach)) n.fixture = nullptr;
  overlaps.Clear();
  layerFilter = &filter;
  // Slots follow visiting order, so when a body joins or leaves, later slots no longer match their
  // fixture and are gathered again.
  size_t slot = 0;
  for (b2Body* body : kinematicBodies) {
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      probe = f;
      for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
        probeChild = child;
        for (b2Fixture* other : NeighbourhoodOf(slot++, world).statics) Test(other);
        // Other kinematic movers are not cached: they move. Each child's box is tested in Test.
        for (b2Body* mover : kinematicBodies)
          if (mover != body)
            for (b2Fixture* other = mover->GetFixtureList(); other; other = other->GetNext()) Test(other);
      }
    }
  }
  probe = nullptr;
  overlaps.Commit(tracker);
}

const KinematicOverlaps::Neighbourhood& KinematicOverlaps::NeighbourhoodOf(size_t slot, const b2World& world) {
  if (slot == neighbourhoods.size()) {
    neighbourhoods.emplace_back();
    neighbourhoods.back().statics.reserve(RESERVED_STATICS);
  }
  Neighbourhood& n = neighbourhoods[slot];
  const b2AABB& box = probe->GetAABB(probeChild);
  if (n.fixture == probe && n.child == probeChild && box_tests::Inside(box, n.reach)) return n;
  n.fixture = probe;
  n.child = probeChild;
  n.reach = box_tests::Grown(box, REACH_MARGIN);
  n.statics.clear();
  // QueryAABB calls ReportFixture before it returns, and this tells it which list to fill.
  gathering = &n;
  world.QueryAABB(this, n.reach);
  gathering = nullptr;
  return n;
}

// While gathering: keeps each static fixture once, whatever its layer (layers change without a note).
bool KinematicOverlaps::ReportFixture(b2Fixture* other) {
  auto& statics = gathering->statics;
  // A chain has a box for each segment and can be reported many times, hence the search.
  if (other->GetBody()->GetType() == b2_staticBody && std::find(statics.begin(), statics.end(), other) == statics.end())
    statics.push_back(other);
  return true;
}

void KinematicOverlaps::Test(b2Fixture* other) {
  b2Body* own = probe->GetBody();
  b2Body* theirs = other->GetBody();
  // At least one side must be a trigger; two solid shapes are not recorded here.
  if (!probe->IsSensor() && !other->IsSensor()) return;
  Collider* a = ColliderOf(probe);
  Collider* b = ColliderOf(other);
  if (!a || !b || a == b || !layerFilter->ShouldCollide(probe, other)) return;
  // Other fixtures or children of the same two colliders may already have added the pair.
  if (overlaps.Has(*a, *b)) return;
  const b2AABB& probeBox = probe->GetAABB(probeChild);
  for (int child = 0; child < other->GetShape()->GetChildCount(); ++child) {
    // The cheap box test spares most distant children the exact shape test.
    if (!b2TestOverlap(probeBox, other->GetAABB(child))) continue;
    if (!b2TestOverlap(probe->GetShape(), probeChild, other->GetShape(), child, own->GetTransform(),
                       theirs->GetTransform())) {
      continue;
    }
    overlaps.Add(*a, *b);
    break;
  }
}
