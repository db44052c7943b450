/*
 * Turns an outline into convex pieces that Box2D can take. Decompose runs when the points are set
 * and fills a flat corner list plus a corner count per piece; BuildShapes later walks the two in
 * step and hands out each piece with the collider's offset. Both lists must therefore keep the
 * same piece order.
 */
#include "platform/physics/polygon_collider.h"

#include <algorithm>
#include <numeric>
#include <span>

namespace {

// Twice the signed area of triangle abc: positive for a left turn at b, zero when the three are in
// line.
float Cross(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

float SignedArea(const std::vector<Vec2>& p) {
  float twice = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    Vec2 a = p[i], b = p[(i + 1) % p.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return 0.5f * twice;
}

bool IsConvex(const std::vector<Vec2>& p) {
  for (size_t i = 0; i < p.size(); ++i)
    if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < 0) return false;
  return true;
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

PolygonCollider::PolygonCollider(std::vector<Vec2> points) : pointList(std::move(points)) { Decompose(); }

void PolygonCollider::SetPoints(std::vector<Vec2> value) {
  pointList = std::move(value);
  Decompose();
  // Comes after Decompose because BuildShapes reads the pieces, not the points.
  ShapeChanged();
}

void PolygonCollider::BuildShapes(ColliderShapes& out) const {
  size_t first = 0;
  for (uint32_t count : pieceCounts) {
    out.AddPolygon(std::span<const Vec2>(piecePoints.data() + first, count), offset());
    first += count;
  }
}

// Box2D takes convex pieces of at most eight corners: small convex outlines stay whole, anything
// else is cut into ears.
void PolygonCollider::Decompose() {
  piecePoints.clear();
  pieceCounts.clear();
  std::vector<Vec2> poly;
  for (Vec2 p : pointList)
    if (poly.empty() || !(poly.back() == p)) poly.push_back(p);
  while (poly.size() > 1 && poly.front() == poly.back()) poly.pop_back();
  if (poly.size() < 3) {
    if (!pointList.empty()) pieceCounts.push_back(static_cast<uint32_t>(poly.size()));
    piecePoints = poly;
    return;
  }
  // The tests below need counter-clockwise corners, where a positive Cross means a convex one. The
  // square (0,0), (1,0), (1,1), (0,1) has area +1 and stays as it is; listed backwards it has -1
  // and is reversed.
  if (SignedArea(poly) < 0) std::reverse(poly.begin(), poly.end());
  if (poly.size() <= ColliderShapes::MAX_POLYGON_POINTS && IsConvex(poly)) {
    piecePoints = poly;
    pieceCounts.push_back(static_cast<uint32_t>(poly.size()));
    return;
  }
  // Holds indices into poly, so clipping a corner leaves the points in place.
  std::vector<size_t> ring(poly.size());
  std::iota(ring.begin(), ring.end(), size_t{0});
  auto emit = [&](size_t a, size_t b, size_t c) {
    piecePoints.insert(piecePoints.end(), {poly[a], poly[b], poly[c]});
    pieceCounts.push_back(3);
  };
  while (ring.size() > 3) {
    size_t n = ring.size();
    bool clipped = false;
    for (size_t i = 0; i < n && !clipped; ++i) {
      size_t a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
      float turn = Cross(poly[a], poly[b], poly[c]);
      if (turn == 0) {
        // A straight corner adds nothing; drop it.
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
        clipped = true;
        break;
      }
      if (turn < 0) continue;
      bool blocked = false;
      // A remaining corner inside the ear or on its border blocks it, as the cut could then cover
      // ground outside the outline.
      for (size_t j : ring) {
        if (j == a || j == b || j == c) continue;
        if (InTriangle(poly[j], poly[a], poly[b], poly[c])) {
          blocked = true;
          break;
        }
      }
      if (blocked) continue;
      emit(a, b, c);
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    // A self-crossing outline has no ear left; keep what was cut so far.
    if (!clipped) return;
  }
  emit(ring[0], ring[1], ring[2]);
}
