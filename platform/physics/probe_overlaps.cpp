#include "platform/physics/probe_overlaps.h"

#include "platform/physics/collider.h"
#include "platform/physics/fixture_builder.h"
#include "platform/physics/layer_collision_filter.h"

void ProbeOverlaps::Update(const b2World& world, const std::vector<b2Body*>& probes, LayerCollisionFilter& filter,
                           ContactTracker& tracker) {
  overlaps.Clear();
  broadPhase = &world.GetContactManager().m_broadPhase;
  layerFilter = &filter;
  for (b2Body* body : probes) {
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      probe = f;
      for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
        probeChild = child;
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, body->GetTransform(), child);
        broadPhase->Query(this, box);
      }
    }
  }
  probe = nullptr;
  overlaps.Commit(tracker);
}

bool ProbeOverlaps::QueryCallback(int32 proxyId) {
  const auto* proxy = static_cast<const b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
  b2Fixture* other = proxy->fixture;
  Collider* a = FixtureBuilder::OwnerOf(*probe);
  Collider* b = FixtureBuilder::OwnerOf(*other);
  if (!a || !b || a == b || !layerFilter->ShouldCollide(probe, other) || overlaps.Has(*a, *b)) return true;
  if (b2TestOverlap(probe->GetShape(), probeChild, other->GetShape(), proxy->childIndex,
                    probe->GetBody()->GetTransform(), other->GetBody()->GetTransform()))
    overlaps.Add(*a, *b);
  return true;
}
