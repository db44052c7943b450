/*
 * Turns the shapes a collider reports into checked geometry in body space, then into Box2D
 * fixtures. Create and Reshape both start with Prepare, which refills the shared lists: `pieces`
 * describes what passed the checks, and `points` holds the vertices of polygons and chains, found
 * by each piece's first index and count. Create makes new fixtures from those pieces, while
 * Reshape writes them into existing ones if kinds and counts agree. Both lay chains through
 * ChainSides and ChainVertices, so the fixture order is the same in each. The lists are
 * overwritten by the next Prepare, so one builder handles one collider at a time.
 */
#include "platform/physics/fixture_builder.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace {

// Points closer than this are merged; comfortably above Box2D's own weld distance.
constexpr float WELD_DISTANCE = 2.0f * b2_linearSlop;
// In squared body units, checked after scaling, so a sound shape can still fail under a tiny
// scale.
constexpr float MIN_POLYGON_AREA = 1e-5f;
constexpr float MIN_RADIUS = 1e-4f;
constexpr float DENSITY = 1.0f;

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Scales, then rotates, then shifts; another order would skew or displace the result. With scale
// (2, 1), a quarter turn and position (3, 0), the point (1, 0) becomes (2, 0), then (0, 2), then
// (3, 2).
b2Vec2 Place(Vec2 p, const ColliderFrame& frame) {
  Vec2 s{p.x * frame.scale.x, p.y * frame.scale.y};
  float c = std::cos(frame.angle), n = std::sin(frame.angle);
  return {frame.position.x + c * s.x - n * s.y, frame.position.y + n * s.x + c * s.y};
}

// Positive when o, a, b turn left, negative when they turn right, zero when they lie on one line.
float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Counter-clockwise convex hull without collinear points (monotone chain); `pts` is reordered.
void ConvexHull(std::vector<b2Vec2>& pts, std::vector<b2Vec2>& hull) {
  // Cleared before the early return, so too few points leave an empty hull and not the previous
  // polygon's.
  hull.clear();
  if (pts.size() < 3) return;
  std::sort(pts.begin(), pts.end(), [](b2Vec2 a, b2Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  hull.resize(pts.size() * 2);
  size_t k = 0;
  // Lower half, left to right: a point that makes no left turn with its successor is popped, and
  // `<=` drops collinear ones too.
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  // Upper half, back from the second-last point. `lower` keeps the pops from eating into the
  // finished lower half.
  for (size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  // The walk ends on the point it began with, so the last entry is dropped: a square gives five
  // entries and keeps four. Points all on one line shrink to two, which PreparePolygon refuses.
  hull.resize(k > 0 ? k - 1 : 0);
}

// Shoelace sum, positive for counter-clockwise corners; the modulo joins the last corner to the
// first. A unit square gives 1.
float Area(const std::vector<b2Vec2>& poly) {
  float twice = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    const b2Vec2& a = poly[i];
    const b2Vec2& b = poly[(i + 1) % poly.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return 0.5f * twice;
}

}  // namespace

// The working lists are shared by every collider; sized for the largest shapes up front, building a
// collider during play allocates nothing.
FixtureBuilder::FixtureBuilder() {
  local.Reserve(RESERVED_PIECES, RESERVED_POINTS);
  pieces.reserve(RESERVED_PIECES);
  points.reserve(RESERVED_POINTS);
  scratch.reserve(b2_maxPolygonVertices);
  // Twice the corner limit, because ConvexHull sizes its output to double the input before
  // trimming it.
  hull.reserve(2 * b2_maxPolygonVertices);
  chain.reserve(RESERVED_POINTS);
}

void FixtureBuilder::Prepare(Collider& collider) {
  local.Clear();
  pieces.clear();
  points.clear();
  rejected = false;
  collider.BuildShapes(local);
  const ColliderFrame& frame = collider.physicsState.frame;
  for (const ColliderShape& s : local.shapes()) {
    switch (s.kind) {
      case ColliderShape::Kind::Circle: {
        // A circle can't become an ellipse, so the larger scale wins, and the absolute values keep
        // a mirrored one positive: radius 0.5 at scale (2, -3) becomes 1.5.
        float r = s.radius * std::max(std::fabs(frame.scale.x), std::fabs(frame.scale.y));
        if (!Finite(s.center) || !std::isfinite(r) || r < MIN_RADIUS) {
          rejected = true;
          break;
        }
        pieces.push_back({s.kind, 0, 0, Place(s.center, frame), r});
        break;
      }
      // `|=` still runs the call when an earlier shape was refused, so one bad shape doesn't stop
      // the rest.
      case ColliderShape::Kind::Polygon: rejected |= !PreparePolygon(local.PointsOf(s), frame); break;
      case ColliderShape::Kind::Chain: rejected |= !PrepareChain(local.PointsOf(s), frame, s.bothSides); break;
    }
  }
  // The flag lives on the collider, so repeated rebuilds of the same bad shape don't flood the
  // log.
  if (rejected && !collider.physicsState.warned) {
    collider.physicsState.warned = true;
    Log::Warn("Collider on '{}' has a degenerate shape; that part is left out", collider.gameObject().name());
  }
}

bool FixtureBuilder::PreparePolygon(std::span<const Vec2> corners, const ColliderFrame& frame) {
  // Counted before merging: nine corners are refused even if two of them would weld into one.
  if (corners.size() > static_cast<size_t>(b2_maxPolygonVertices)) return false;
  scratch.clear();
  for (Vec2 c : corners) {
    if (!Finite(c)) return false;
    b2Vec2 p = Place(c, frame);
    // Compared with all corners kept so far, not just the previous one, since the hull sorts them
    // anyway.
    bool near = std::any_of(scratch.begin(), scratch.end(),
                            [&](b2Vec2 q) { return b2DistanceSquared(p, q) < WELD_DISTANCE * WELD_DISTANCE; });
    if (!near) scratch.push_back(p);
  }
  // The hull also restores counter-clockwise order after a negative scale has mirrored the
  // corners.
  ConvexHull(scratch, hull);
  if (hull.size() < 3 || Area(hull) < MIN_POLYGON_AREA) return false;
  // An index rather than a pointer, because later shapes may make `points` reallocate.
  int first = static_cast<int>(points.size());
  pieces.push_back({ColliderShape::Kind::Polygon, first, static_cast<int>(hull.size()), {}, 0});
  points.insert(points.end(), hull.begin(), hull.end());
  return true;
}

bool FixtureBuilder::PrepareChain(std::span<const Vec2> chainPoints, const ColliderFrame& frame, bool bothSides) {
  int first = static_cast<int>(points.size());
  for (Vec2 c : chainPoints) {
    if (!Finite(c)) {
      // Takes back the points already added, so a refused chain leaves nothing behind in the
      // shared list.
      points.resize(static_cast<size_t>(first));
      return false;
    }
    b2Vec2 p = Place(c, frame);
    // The size check stops a chain's first point from being merged with the last point of the
    // shape before it. Only neighbours are compared, so a chain may come back to an earlier place.
    if (static_cast<int>(points.size()) > first &&
        b2DistanceSquared(p, points.back()) < WELD_DISTANCE * WELD_DISTANCE) {
      continue;
    }
    points.push_back(p);
  }
  int count = static_cast<int>(points.size()) - first;
  // Three points in one spot merge to a count of 1 and are reported as degenerate.
  if (count < 2) {
    points.resize(static_cast<size_t>(first));
    // A single point (or none) is simply no terrain yet, not an error.
    return chainPoints.size() < 2;
  }
  pieces.push_back({ColliderShape::Kind::Chain, first, count, {}, 0, bothSides});
  return true;
}

// One-sided Box2D chains face right of their direction; a chain and its reverse make terrain
// solid from both sides while keeping Box2D's smooth sliding over the joints. The reverse alone
// faces left of the points' direction.
void FixtureBuilder::ChainVertices(const Piece& piece, bool reversed) {
  chain.assign(points.begin() + piece.first, points.begin() + piece.first + piece.count);
  if (reversed) std::reverse(chain.begin(), chain.end());
  size_t n = chain.size();
  // The ghost points extend the end segments straight on: (0, 0), (1, 0) gets (-1, 0) before and
  // (2, 0) after. This needs two points, which PrepareChain ensures, and must follow the reversal.
  chainPrev = 2.0f * chain[0] - chain[1];
  chainNext = 2.0f * chain[n - 1] - chain[n - 2];
}

std::span<const bool> FixtureBuilder::ChainSides(const Piece& piece) {
  // Static, because the returned spans point into it; the one-sided case is its tail, {true}.
  static constexpr bool BOTH[] = {false, true};
  return piece.bothSides ? std::span<const bool>(BOTH) : std::span<const bool>(BOTH + 1, 1);
}

b2FixtureDef FixtureBuilder::Definition(const Collider& collider) const {
  b2FixtureDef def;
  def.density = DENSITY;
  def.friction = collider.friction();
  def.restitution = collider.bounciness();
  def.isSensor = collider.isTrigger();
  // The collider's address is what OwnerOf reads back, so it must stay valid as long as the
  // fixture is in use.
  def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
  return def;
}

void FixtureBuilder::Create(Collider& collider, b2Body& body, std::vector<b2Fixture*>& out) {
  Prepare(collider);
  b2FixtureDef def = Definition(collider);
  for (const Piece& piece : pieces) {
    switch (piece.kind) {
      case ColliderShape::Kind::Circle: {
        b2CircleShape circle;
        circle.m_p = piece.center;
        circle.m_radius = piece.radius;
        // CreateFixture clones the shape, so a local one is enough; `def.shape` is set anew before
        // each call.
        def.shape = &circle;
        out.push_back(body.CreateFixture(&def));
        break;
      }
      case ColliderShape::Kind::Polygon: {
        b2PolygonShape polygon;
        polygon.Set(points.data() + piece.first, piece.count);
        def.shape = &polygon;
        out.push_back(body.CreateFixture(&def));
        break;
      }
      case ColliderShape::Kind::Chain:
        for (bool reversed : ChainSides(piece)) {
          ChainVertices(piece, reversed);
          // A fresh shape for each direction, since CreateChain expects an empty one.
          b2ChainShape shape;
          shape.CreateChain(chain.data(), static_cast<int32>(chain.size()), chainPrev, chainNext);
          def.shape = &shape;
          out.push_back(body.CreateFixture(&def));
        }
        break;
    }
  }
}

// Expects the fixtures in the order Create appended them, as pieces and fixtures are matched by
// position alone.
bool FixtureBuilder::Reshape(Collider& collider, const std::vector<b2Fixture*>& fixtures) {
  Prepare(collider);
  size_t expected = 0;
  for (const Piece& piece : pieces) expected += piece.kind == ColliderShape::Kind::Chain ? ChainSides(piece).size() : 1;
  // A circle and a two-sided chain expect 1 + 2 = 3 fixtures. Equal totals also keep the index `f`
  // below within the list.
  if (expected != fixtures.size() || expected == 0) return false;
  // Check every piece first so that a mismatch leaves the fixtures untouched.
  size_t f = 0;
  for (const Piece& piece : pieces) {
    b2Shape::Type type = fixtures[f]->GetType();
    switch (piece.kind) {
      case ColliderShape::Kind::Circle:
        if (type != b2Shape::e_circle) return false;
        f += 1;
        break;
      case ColliderShape::Kind::Polygon:
        if (type != b2Shape::e_polygon) return false;
        f += 1;
        break;
      case ColliderShape::Kind::Chain:
        for (size_t k = 0; k < ChainSides(piece).size(); ++k, ++f) {
          if (fixtures[f]->GetType() != b2Shape::e_chain) return false;
          // The new vertices are copied into the array allocated for the old ones, so the counts
          // must be equal.
          if (static_cast<b2ChainShape*>(fixtures[f]->GetShape())->m_count != piece.count) return false;
        }
        break;
    }
  }
  f = 0;
  for (const Piece& piece : pieces) {
    switch (piece.kind) {
      case ColliderShape::Kind::Circle: {
        auto* circle = static_cast<b2CircleShape*>(fixtures[f++]->GetShape());
        circle->m_p = piece.center;
        circle->m_radius = piece.radius;
        break;
      }
      case ColliderShape::Kind::Polygon:
        // Set also recomputes the normals and centroid, which copying the corners alone would
        // leave stale.
        static_cast<b2PolygonShape*>(fixtures[f++]->GetShape())->Set(points.data() + piece.first, piece.count);
        break;
      case ColliderShape::Kind::Chain:
        for (bool reversed : ChainSides(piece)) {
          ChainVertices(piece, reversed);
          auto* shape = static_cast<b2ChainShape*>(fixtures[f++]->GetShape());
          std::copy(chain.begin(), chain.end(), shape->m_vertices);
          shape->m_prevVertex = chainPrev;
          shape->m_nextVertex = chainNext;
        }
        break;
    }
  }
  return true;
}
