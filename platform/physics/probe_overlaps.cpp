#include "platform/physics/probe_overlaps.h"

#include "platform/physics/box_tests.h"
#include "platform/physics/collider.h"
#include "platform/physics/fixed_node_stack.h"
#include "platform/physics/fixture_builder.h"
#include "platform/physics/layer_collision_filter.h"
#include "platform/physics/static_changes.h"

namespace {

using box_tests::Grown;
using box_tests::Holds;
using box_tests::Inside;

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

// Whether a corner of the piece's core lies in the rectangle: the cores then meet, and both skins
// (a polygon radius each) leave a margin far wider than any rounding in the distance test.
bool CornerInside(const b2Fixture& f, int child, const b2AABB& rect) {
  const b2Transform& xf = f.GetBody()->GetTransform();
  const b2Shape* shape = f.GetShape();
  switch (shape->GetType()) {
    case b2Shape::e_chain: {
      const auto* chain = static_cast<const b2ChainShape*>(shape);
      return Holds(rect, b2Mul(xf, chain->m_vertices[child])) || Holds(rect, b2Mul(xf, chain->m_vertices[child + 1]));
    }
    case b2Shape::e_edge: {
      const auto* edge = static_cast<const b2EdgeShape*>(shape);
      return Holds(rect, b2Mul(xf, edge->m_vertex1)) || Holds(rect, b2Mul(xf, edge->m_vertex2));
    }
    case b2Shape::e_polygon: {
      const auto* polygon = static_cast<const b2PolygonShape*>(shape);
      for (int i = 0; i < polygon->m_count; ++i)
        if (Holds(rect, b2Mul(xf, polygon->m_vertices[i]))) return true;
      return false;
    }
    case b2Shape::e_circle:
      return Holds(rect, b2Mul(xf, static_cast<const b2CircleShape*>(shape)->m_p));
    default:
      return false;
  }
}

constexpr size_t RESERVED_NEIGHBOURHOODS = 8;
constexpr size_t RESERVED_PIECES = 256;

// Box2D's own query (b2DynamicTree::Query) with the stack of its choosing: the same nodes in the same order.
template <class Stack>
void WalkQuery(const b2TreeNode* nodes, int32 root, ProbeOverlaps& callback, const b2AABB& aabb) {
  Stack stack;
  stack.Push(root);
  while (stack.GetCount() > 0) {
    int32 nodeId = stack.Pop();
    if (nodeId == b2_nullNode) continue;
    const b2TreeNode* node = nodes + nodeId;
    if (!b2TestOverlap(node->aabb, aabb)) continue;
    if (node->IsLeaf()) {
      if (!callback.QueryCallback(nodeId)) return;
      continue;
    }
    stack.Push(node->child1);
    stack.Push(node->child2);
  }
}

}  // namespace

template <>
inline void b2DynamicTree::Query(ProbeOverlaps* callback, const b2AABB& aabb) const {
  WithNodeStack(m_nodes, m_root,
                [&](auto kind) { WalkQuery<typename decltype(kind)::Stack>(m_nodes, m_root, *callback, aabb); });
}

ProbeOverlaps::ProbeOverlaps() { neighbourhoods.reserve(RESERVED_NEIGHBOURHOODS); }

void ProbeOverlaps::Update(const b2World& world, const std::vector<b2Body*>& probes, const std::vector<b2Body*>& movers,
                           const StaticChanges& changes, LayerCollisionFilter& filter, ContactTracker& tracker) {
  if (!changes.empty())
    for (Neighbourhood& n : neighbourhoods)
      if (changes.Touches(n.reach)) n.probe = nullptr;
  overlaps.Clear();
  broadPhase = &world.GetContactManager().m_broadPhase;
  layerFilter = &filter;
  size_t slot = 0;
  for (b2Body* body : probes) {
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      probe = f;
      for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
        probeChild = child;
        f->GetShape()->ComputeAABB(&probeBox, body->GetTransform(), child);
        // A slop wider: a piece that touches the probe within Box2D's tolerance always meets the box.
        probeBox = Grown(probeBox, b2_linearSlop);
        hasInner = UprightBox(*f->GetShape(), body->GetTransform(), inner);
        for (const Piece& piece : NeighbourhoodOf(slot++, probeBox).statics)
          if (b2TestOverlap(piece.fixture->GetAABB(piece.child), probeBox)) Test(piece.fixture, piece.child);
        for (b2Body* mover : movers) {
          for (b2Fixture* other = mover->GetFixtureList(); other; other = other->GetNext()) {
            int children = other->GetType() == b2Shape::e_chain ? other->GetShape()->GetChildCount() : 1;
            for (int c = 0; c < children; ++c)
              if (b2TestOverlap(other->GetAABB(c), probeBox)) Test(other, c);
          }
        }
      }
    }
  }
  probe = nullptr;
  overlaps.Commit(tracker);
}

ProbeOverlaps::Neighbourhood& ProbeOverlaps::NeighbourhoodOf(size_t slot, const b2AABB& box) {
  if (slot == neighbourhoods.size()) {
    neighbourhoods.emplace_back();
    neighbourhoods.back().statics.reserve(RESERVED_PIECES);
  }
  Neighbourhood& n = neighbourhoods[slot];
  if (n.probe == probe && n.probeChild == probeChild && Inside(box, n.reach)) return n;
  n.probe = probe;
  n.probeChild = probeChild;
  n.reach = Grown(box, REACH_MARGIN);
  n.statics.clear();
  gathering = &n;
  broadPhase->Query(this, n.reach);
  gathering = nullptr;
  return n;
}

bool ProbeOverlaps::QueryCallback(int32 proxyId) {
  const auto* proxy = static_cast<const b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
  b2Fixture* other = proxy->fixture;
  // What the layers keep apart from the probe stays apart until a layer changes (noted as a change).
  if (other->GetBody()->GetType() == b2_staticBody && layerFilter->ShouldCollide(probe, other))
    gathering->statics.push_back({other, proxy->childIndex});
  return true;
}

void ProbeOverlaps::Test(b2Fixture* other, int child) {
  // The box Box2D keeps for the piece holds it where it stands now (refreshed with every move).
  const b2AABB& box = other->GetAABB(child);
  Collider* a = FixtureBuilder::OwnerOf(*probe);
  Collider* b = FixtureBuilder::OwnerOf(*other);
  if (!a || !b || a == b || !layerFilter->ShouldCollide(probe, other) || overlaps.Has(*a, *b)) return;
  if ((hasInner && (Inside(box, inner) || CornerInside(*other, child, inner))) ||
      b2TestOverlap(probe->GetShape(), probeChild, other->GetShape(), child, probe->GetBody()->GetTransform(),
                    other->GetBody()->GetTransform()))
    overlaps.Add(*a, *b);
}
