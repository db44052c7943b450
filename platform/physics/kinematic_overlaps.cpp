#include "platform/physics/kinematic_overlaps.h"

#include "platform/physics/collider.h"
#include "platform/physics/fixture_builder.h"
#include "platform/physics/layer_collision_filter.h"

namespace {

Collider* ColliderOf(const b2Fixture* f) { return FixtureBuilder::OwnerOf(*f); }

}  // namespace

void KinematicOverlaps::Update(const b2World& world, const std::vector<b2Body*>& kinematicBodies,
                               LayerCollisionFilter& filter, ContactTracker& tracker) {
  overlaps.Clear();
  layerFilter = &filter;
  for (b2Body* body : kinematicBodies) {
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      probe = f;
      for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
        probeChild = child;
        world.QueryAABB(this, f->GetAABB(child));
      }
    }
  }
  probe = nullptr;
  overlaps.Commit(tracker);
}

bool KinematicOverlaps::ReportFixture(b2Fixture* other) {
  b2Body* own = probe->GetBody();
  b2Body* theirs = other->GetBody();
  if (theirs == own || theirs->GetType() == b2_dynamicBody) return true;  // the solver handles those
  if (!probe->IsSensor() && !other->IsSensor()) return true;
  Collider* a = ColliderOf(probe);
  Collider* b = ColliderOf(other);
  if (!a || !b || a == b || !layerFilter->ShouldCollide(probe, other)) return true;
  if (overlaps.Has(*a, *b)) return true;
  const b2AABB& probeBox = probe->GetAABB(probeChild);
  for (int child = 0; child < other->GetShape()->GetChildCount(); ++child) {
    if (!b2TestOverlap(probeBox, other->GetAABB(child))) continue;
    if (!b2TestOverlap(probe->GetShape(), probeChild, other->GetShape(), child, own->GetTransform(),
                       theirs->GetTransform())) {
      continue;
    }
    overlaps.Add(*a, *b);
    break;
  }
  return true;
}
