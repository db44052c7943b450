#include "platform/physics/probe_overlaps.h"

#include "platform/physics/collider.h"
#include "platform/physics/fixture_builder.h"
#include "platform/physics/layer_collision_filter.h"

namespace {

// The rectangle of a four-cornered polygon that stands upright in the world; false for any other shape.
bool UprightBox(const b2Shape& shape, const b2Transform& xf, b2AABB& out) {
  if (shape.GetType() != b2Shape::e_polygon || xf.q.s != 0 || xf.q.c != 1) return false;
  const auto& polygon = static_cast<const b2PolygonShape&>(shape);
  if (polygon.m_count != 4) return false;
  out.lowerBound = out.upperBound = polygon.m_vertices[0] + xf.p;
  for (int i = 1; i < 4; ++i) {
    b2Vec2 v = polygon.m_vertices[i] + xf.p;
    out.lowerBound = b2Min(out.lowerBound, v);
    out.upperBound = b2Max(out.upperBound, v);
  }
  // Every corner on the rectangle's corners: an upright box, not some other quadrilateral.
  for (int i = 0; i < 4; ++i) {
    b2Vec2 v = polygon.m_vertices[i] + xf.p;
    bool cornerX = v.x == out.lowerBound.x || v.x == out.upperBound.x;
    bool cornerY = v.y == out.lowerBound.y || v.y == out.upperBound.y;
    if (!cornerX || !cornerY) return false;
  }
  return true;
}

bool Inside(const b2AABB& box, const b2AABB& outer) {
  return box.lowerBound.x >= outer.lowerBound.x && box.lowerBound.y >= outer.lowerBound.y &&
         box.upperBound.x <= outer.upperBound.x && box.upperBound.y <= outer.upperBound.y;
}

}  // namespace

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
        hasInner = UprightBox(*f->GetShape(), body->GetTransform(), inner);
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
  // The broad phase's box holds the other shape where it stands now (Box2D refreshes it with every move).
  if ((hasInner && Inside(proxy->aabb, inner)) ||
      b2TestOverlap(probe->GetShape(), probeChild, other->GetShape(), proxy->childIndex,
                    probe->GetBody()->GetTransform(), other->GetBody()->GetTransform()))
    overlaps.Add(*a, *b);
  return true;
}
