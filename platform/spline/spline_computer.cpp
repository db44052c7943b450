/*
 * Evaluates a path of cubic Bezier segments and finds lengths and nearest points on it. Edits
 * change the local points and raise pointsVersion; Refresh compares that and the transform with
 * what it last saw and rebuilds the world points only on a difference. Lengths wait longer, until
 * RefreshLengths finds them stale. Percent is spread evenly over segments, not over distance, so
 * distance queries convert through the length table. DistanceAt and PercentAtDistance read that
 * table as it stands, so their callers run RefreshLengths first.
 */
#include "platform/spline/spline_computer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/spline/spline_node.h"

namespace {

// Double precision keeps projection and arc length steady far from the origin.
struct D3 {
  double x = 0, y = 0, z = 0;
  D3() = default;
  D3(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
  explicit D3(Vec3 v) : x(v.x), y(v.y), z(v.z) {}
  D3 operator+(D3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  D3 operator-(D3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  D3 operator*(double s) const { return {x * s, y * s, z * s}; }
  double Dot(D3 o) const { return x * o.x + y * o.y + z * o.z; }
  double Length() const { return std::sqrt(Dot(*this)); }
  Vec3 ToVec3() const { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }
};

struct Bezier {
  D3 p0, c1, c2, p1;

  D3 Position(double t) const {
    double u = 1 - t;
    return p0 * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + p1 * (t * t * t);
  }
  D3 Derivative(double t) const {
    double u = 1 - t;
    return (c1 - p0) * (3 * u * u) + (c2 - c1) * (6 * u * t) + (p1 - c2) * (3 * t * t);
  }
  // Length of [a, b] by 3-point Gauss-Legendre; exact enough for the short table steps.
  double Length(double a, double b) const {
    constexpr double K = 0.7745966692414834;  // sqrt(3/5)
    // Half width and middle of the interval. The weights add up to 2, so a constant speed of 10
    // over [0, 0.25] gives 0.125 * 2 * 10 = 2.5.
    double h = (b - a) * 0.5, m = (a + b) * 0.5;
    return h * (5.0 / 9.0 * Derivative(m - h * K).Length() + 8.0 / 9.0 * Derivative(m).Length() +
                5.0 / 9.0 * Derivative(m + h * K).Length());
  }
};

Bezier SegmentCurve(const std::vector<SplinePoint>& pts, int segment) {
  // A segment leaves its first point by tangent2 and reaches the next by tangent, so segment + 1
  // must be a valid index.
  const SplinePoint& a = pts[static_cast<size_t>(segment)];
  const SplinePoint& b = pts[static_cast<size_t>(segment) + 1];
  return {D3(a.position), D3(a.tangent2), D3(b.tangent), D3(b.position)};
}

// Up for a direction: the direction turned a quarter left in the xy plane.
Vec3 NormalOf(Vec3 direction) {
  // The direction (1, 0) gives (0, 1). Any z is ignored, and a direction with no xy part falls
  // back to straight up.
  Vec3 n{-direction.y, direction.x, 0};
  float l = n.Length();
  return l > 1e-9f ? n / l : Vec3{0, 1, 0};
}

constexpr double SQUARED_EPSILON = 1e-18;

// Positions outside 0..1 are clamped, and a NaN counts as the start rather than reaching an index.
double ClampPercent(double percent) { return percent > 0 ? (percent < 1 ? percent : 1) : 0; }

int SegmentAt(int segments, double percent, double& t) {
  // With 4 segments, 0.6 gives u = 2.4: segment 2 at t = 0.4. At 1 the floor would be 4, so the
  // min keeps segment 3 with t = 1. At least one segment is required.
  double u = ClampPercent(percent) * segments;
  int segment = std::min(segments - 1, static_cast<int>(std::floor(u)));
  t = u - segment;
  return segment;
}

double SqrDistance(const std::vector<SplinePoint>& pts, D3 target, double percent) {
  double t = 0;
  int segment = SegmentAt(static_cast<int>(pts.size()) - 1, percent, t);
  D3 offset = SegmentCurve(pts, segment).Position(t) - target;
  return offset.Dot(offset);
}

// A candidate of a projection, with the neighbouring coarse samples that bracket it.
struct Nearest {
  double percent = 0;
  double sqrDistance = 0;
  double before = 0, after = 0;
};

// Samples on a grid aligned to segment boundaries, so that neighbouring samples share a segment.
Nearest CoarseNearest(const std::vector<SplinePoint>& pts, D3 target, double from, double to, int subdivisions) {
  double gridSteps = static_cast<double>(pts.size() - 1) * subdivisions;
  // The start of the range is the first candidate, so an empty range still yields an answer with
  // an empty bracket.
  Nearest best{from, SqrDistance(pts, target, from), from, from};
  bool bestIsLast = true;
  double u = from;
  // Starts at the first grid line past the range's start. With 3 points and 4 subdivisions there
  // are 8 steps, so from = 0.3 gives 2.4 and the next sample is 3 / 8 = 0.375. The last sample is
  // cut to the range's end.
  for (long k = static_cast<long>(std::floor(from * gridSteps)) + 1; u < to; ++k) {
    double prev = u;
    u = std::min(to, static_cast<double>(k) / gridSteps);
    double d = SqrDistance(pts, target, u);
    // The right-hand neighbour is known only one sample later. If the best is the final sample,
    // its bracket ends at itself.
    if (bestIsLast) best.after = u;
    bestIsLast = d < best.sqrDistance;
    if (bestIsLast) best = {u, d, prev, u};
  }
  return best;
}

// Within [a, b] (one segment), the distance is least where dot(B - p, B') turns from negative to
// positive; bisecting on that sign is steady even where the distance itself is flat.
void RefineNearest(const std::vector<SplinePoint>& pts, D3 target, double a, double b, Nearest& best) {
  if (b - a <= 0) return;
  int segments = static_cast<int>(pts.size()) - 1;
  // The middle picks the segment, since an end may sit on a boundary. For [0.375, 0.5] of 2
  // segments it gives 0.875, so segment 0 with t from 0.75 to 1; the end 0.5 alone would pick
  // segment 1.
  int segment = std::min(segments - 1, static_cast<int>(std::floor((a + b) * 0.5 * segments)));
  Bezier curve = SegmentCurve(pts, segment);
  auto slope = [&](double t) { return (curve.Position(t) - target).Dot(curve.Derivative(t)); };
  double ta = std::clamp(a * segments - segment, 0.0, 1.0);
  double tb = std::clamp(b * segments - segment, 0.0, 1.0);
  // Without this change of sign the bisection has nothing to close in on, and the coarse sample
  // stands.
  if (!(slope(ta) < 0 && slope(tb) > 0)) return;
  // Halving a full segment reaches the tolerance after 40 rounds; 60 is only a ceiling.
  for (int i = 0; i < 60 && tb - ta > 1e-12; ++i) {
    double mid = (ta + tb) * 0.5;
    (slope(mid) < 0 ? ta : tb) = mid;
  }
  double t = (ta + tb) * 0.5;
  D3 offset = curve.Position(t) - target;
  double d = offset.Dot(offset);
  // Replaced only by something strictly nearer, so refining cannot make the result worse.
  if (d < best.sqrDistance) {
    best.percent = (segment + t) / segments;
    best.sqrDistance = d;
  }
}

}  // namespace

// Room for a junction at each end, the usual case, so linking during play allocates nothing.
SplineComputer::SplineComputer() { nodeLinks.reserve(2); }

SplineComputer::~SplineComputer() { UnlinkAllNodes(); }

void SplineComputer::OnDestroy() { UnlinkAllNodes(); }

void SplineComputer::SetAutomaticTangents(bool value) {
  if (autoTangents == value) return;
  autoTangents = value;
  // Switching on overwrites the handles and normals. Switching off leaves the last computed ones
  // as the starting point for manual edits.
  if (autoTangents) PointsChanged();
}

SplinePoint SplineComputer::GetPoint(int index, Space space) const {
  if (!ValidIndex(index)) {
    Log::Warn("Spline point index {} out of range (count {})", index, pointCount());
    return {};
  }
  if (space == Space::Local) return points[static_cast<size_t>(index)];
  // The world copy may lag behind edits or movement until refreshed.
  Refresh();
  return worldPoints[static_cast<size_t>(index)];
}

void SplineComputer::GetPoints(std::vector<SplinePoint>& out, Space space) const {
  if (space == Space::Local) {
    out.assign(points.begin(), points.end());
    return;
  }
  Refresh();
  out.assign(worldPoints.begin(), worldPoints.end());
}

bool SplineComputer::SetPoint(int index, const SplinePoint& point, Space space) {
  if (!ValidIndex(index)) {
    Log::Warn("Spline point index {} out of range (count {})", index, pointCount());
    return false;
  }
  // With automatic tangents on, the handles and normal given here are recomputed at once; position
  // and size remain.
  points[static_cast<size_t>(index)] = space == Space::Local ? point : ToLocal(point);
  PointsChanged();
  return true;
}

bool SplineComputer::SetPointPosition(int index, Vec3 position, Space space) {
  if (!ValidIndex(index)) {
    Log::Warn("Spline point index {} out of range (count {})", index, pointCount());
    return false;
  }
  Vec3 local = space == Space::Local ? position : transform().InverseTransformPoint(position);
  SplinePoint& p = points[static_cast<size_t>(index)];
  // Handles are stored as positions, not offsets, so they move along with the point to keep their
  // shape around it.
  Vec3 delta = local - p.position;
  p.position = local;
  p.tangent += delta;
  p.tangent2 += delta;
  PointsChanged();
  return true;
}

void SplineComputer::SetPoints(const std::vector<SplinePoint>& newPoints, Space space) {
  points.assign(newPoints.begin(), newPoints.end());
  if (space == Space::World)
    for (SplinePoint& p : points) p = ToLocal(p);
  PointsChanged();
}

void SplineComputer::PointsChanged() {
  if (autoTangents) ComputeAutomaticTangents();
  // Only the version moves here. The world points follow at the next Refresh, so a run of edits
  // costs one rebuild.
  ++pointsVersion;
}

// Centripetal Catmull-Rom written as Bezier handles. The derivative at point i in knot time is
// (Pi-Pi-1)/da - (Pi+1-Pi-1)/(da+db) + (Pi+1-Pi)/db with da, db the square roots of the chord
// lengths; each neighbouring segment scales it by its own knot span. Ends use the parabolic
// condition (end derivative = 2 x chord - the neighbour's), which follows a curve better than a
// straight run-out.
void SplineComputer::ComputeAutomaticTangents() {
  size_t n = points.size();
  if (n == 0) return;
  if (n == 1) {
    points[0].tangent = points[0].tangent2 = points[0].position;
    return;
  }
  std::vector<SplinePoint>& p = points;
  auto setHandles = [&](size_t i, Vec3 derivIn, Vec3 derivOut) {
    // A cubic Bezier's end derivative is three times the distance to its handle, hence the
    // division by 3.
    p[i].tangent = p[i].position - derivIn / 3.0f;
    p[i].tangent2 = p[i].position + derivOut / 3.0f;
    Vec3 dir = derivIn + derivOut;
    // Opposite or zero derivatives cancel out, so the chord to the next point gives the direction,
    // or the chord from the previous one at the last point.
    if (dir.SqrLength() < 1e-12f)
      dir = i + 1 < n ? p[i + 1].position - p[i].position : p[i].position - p[i - 1].position;
    p[i].normal = NormalOf(dir);
  };
  // Two points make a straight line with handles at its thirds: points at 0 and 9 get handles at 3
  // and 6.
  if (n == 2) {
    Vec3 d = p[1].position - p[0].position;
    setHandles(0, d, d);
    setHandles(1, d, d);
    return;
  }
  for (size_t i = 1; i + 1 < n; ++i) {
    Vec3 prev = p[i - 1].position, cur = p[i].position, next = p[i + 1].position;
    float da = std::sqrt((cur - prev).Length()), db = std::sqrt((next - cur).Length());
    // Guards the divisions below, which would blow up when two points share a position.
    if (da < 1e-6f || db < 1e-6f) {
      // Coincident neighbours: fall back to the uniform form.
      Vec3 m = (next - prev) * 0.5f;
      setHandles(i, m, m);
      continue;
    }
    // For points at 0, 4 and 13 on a line, da = 2 and db = 3, so m = 2 - 2.6 + 3 = 2.4. The
    // derivatives become 4.8 in and 7.2 out, with handles at 2.4 and 6.4.
    Vec3 m = (cur - prev) / da - (next - prev) / (da + db) + (next - cur) / db;
    setHandles(i, m * da, m * db);
  }
  // The ends come last because they read the neighbour's derivative back out of its handle. With
  // points at 0, 4 and 13 that is (4 - 2.4) * 3 = 4.8, so the first point gets 2 * 4 - 4.8 = 3.2.
  Vec3 secondIn = (p[1].position - p[1].tangent) * 3.0f;
  Vec3 firstOut = (p[1].position - p[0].position) * 2.0f - secondIn;
  setHandles(0, firstOut, firstOut);
  Vec3 beforeLastOut = (p[n - 2].tangent2 - p[n - 2].position) * 3.0f;
  Vec3 lastIn = (p[n - 1].position - p[n - 2].position) * 2.0f - beforeLastOut;
  setHandles(n - 1, lastIn, lastIn);
}

SplineComputer::Pose SplineComputer::CurrentPose() const {
  const Transform& t = transform();
  return {t.position(), t.rotation(), t.lossyScale()};
}

SplinePoint SplineComputer::ToWorld(const SplinePoint& local, const Pose& pose) const {
  auto point = [&](Vec3 v) { return pose.position + pose.rotation * Vec3::Scale(pose.scale, v); };
  SplinePoint w = local;
  w.position = point(local.position);
  w.tangent = point(local.tangent);
  w.tangent2 = point(local.tangent2);
  // The normal is a direction, so it is rotated but neither scaled nor moved.
  w.normal = (pose.rotation * local.normal).Normalized();
  // Automatic normals are re-derived after the transform, so they stay square to the curve under
  // uneven scale.
  Vec3 direction = w.tangent2 - w.tangent;
  if (autoTangents && direction.xy().SqrLength() > 1e-12f) w.normal = NormalOf(direction);
  return w;
}

SplinePoint SplineComputer::ToLocal(const SplinePoint& world) const {
  const Transform& t = transform();
  SplinePoint l = world;
  l.position = t.InverseTransformPoint(world.position);
  l.tangent = t.InverseTransformPoint(world.tangent);
  l.tangent2 = t.InverseTransformPoint(world.tangent2);
  // Undoes only the rotation, matching what ToWorld applies to a normal.
  l.normal = (t.rotation().Inverse() * world.normal).Normalized();
  return l;
}

void SplineComputer::Refresh() const {
  // The transform's version is read before its pose, so an unchanged version means an unchanged pose.
  unsigned transformVersion = transform().poseVersion();
  if (cachedPointsVersion == pointsVersion && poseRead && transformVersion == cachedTransformVersion) return;
  Pose pose = CurrentPose();
  cachedTransformVersion = transformVersion;
  poseRead = true;
  // The transform's version may rise while the pose ends up equal; then the world points, lengths
  // and shapeVersion all stay as they are.
  if (cachedPointsVersion == pointsVersion && pose == cachedPose) return;
  cachedPose = pose;
  cachedPointsVersion = pointsVersion;
  worldPoints.resize(points.size());
  for (size_t i = 0; i < points.size(); ++i) worldPoints[i] = ToWorld(points[i], pose);
  // Room for the lengths now, so integrating them later in a frame never allocates.
  lengthTable.reserve(static_cast<size_t>(segmentCount() * LENGTH_STEPS_PER_SEGMENT) + 1);
  lengthsStale = true;
  // Rises only on a real rebuild, so an unchanged geometryVersion means samples taken earlier
  // still hold.
  ++shapeVersion;
}

// A path placed from the pool is read at the pool's spot and again where it lands; only lengths
// asked for after the last move are worth integrating.
void SplineComputer::RefreshLengths() const {
  Refresh();
  if (!lengthsStale) return;
  lengthsStale = false;
  RebuildLengthTable();
}

void SplineComputer::RebuildLengthTable() const {
  int segments = segmentCount();
  if (segments == 0) {
    // A single zero keeps back() valid and makes the step count 0, which the lookups test for.
    lengthTable.assign(1, 0.0);
    return;
  }
  // One entry more than there are steps: entry k holds the length from the start up to percent k /
  // steps.
  lengthTable.resize(static_cast<size_t>(segments * LENGTH_STEPS_PER_SEGMENT) + 1);
  lengthTable[0] = 0;
  size_t k = 1;
  for (int s = 0; s < segments; ++s) {
    Bezier curve = SegmentCurve(worldPoints, s);
    for (int step = 0; step < LENGTH_STEPS_PER_SEGMENT; ++step, ++k) {
      double a = static_cast<double>(step) / LENGTH_STEPS_PER_SEGMENT;
      double b = static_cast<double>(step + 1) / LENGTH_STEPS_PER_SEGMENT;
      lengthTable[k] = lengthTable[k - 1] + curve.Length(a, b);
    }
  }
}

unsigned SplineComputer::geometryVersion() const {
  // Refreshed first, so a move or edit not yet picked up is counted in the answer.
  Refresh();
  return shapeVersion;
}

int SplineComputer::SegmentOf(double percent, double& t) const { return SegmentAt(segmentCount(), percent, t); }

SplineSample SplineComputer::EvaluateSegment(int segment, double t) const {
  Bezier curve = SegmentCurve(worldPoints, segment);
  const SplinePoint& a = worldPoints[static_cast<size_t>(segment)];
  const SplinePoint& b = worldPoints[static_cast<size_t>(segment) + 1];
  SplineSample s;
  s.position = curve.Position(t).ToVec3();
  D3 d = curve.Derivative(t);
  // A handle lying on its point leaves no derivative at that end; the chord still gives the way.
  if (d.Dot(d) < SQUARED_EPSILON) d = curve.p1 - curve.p0;
  // When the chord vanishes too, all that is left is a fixed direction along x, which avoids
  // dividing by zero.
  Vec3 tangent = d.Dot(d) < SQUARED_EPSILON ? Vec3{1, 0, 0} : (d * (1.0 / d.Length())).ToVec3();
  s.tangent = tangent;
  // Taken from the tangent, not blended from the points' own normals.
  s.normal = NormalOf(tangent);
  s.size = static_cast<float>(a.size + (b.size - a.size) * t);
  s.percent = (segment + t) / segmentCount();
  return s;
}

SplineSample SplineComputer::Evaluate(double percent) const {
  Refresh();
  if (points.empty()) {
    SplineSample s;
    s.position = transform().position();
    return s;
  }
  // A lone point has no curve to evaluate, so its own normal and size are passed on and the
  // tangent keeps its default.
  if (points.size() == 1) {
    SplineSample s;
    s.position = worldPoints[0].position;
    s.normal = worldPoints[0].normal;
    s.size = worldPoints[0].size;
    return s;
  }
  double t = 0;
  int segment = SegmentOf(percent, t);
  SplineSample s = EvaluateSegment(segment, t);
  // The requested percent replaces the one rebuilt from segment and t, which may differ by
  // rounding.
  s.percent = ClampPercent(percent);
  return s;
}

Vec3 SplineComputer::EvaluatePosition(double percent) const { return Evaluate(percent).position; }

double SplineComputer::GetPointPercent(int index) const {
  if (segmentCount() == 0) return 0;
  // Point 3 of 5 lies at 3 / 4 = 0.75. Indices outside the path land on its nearer end.
  return ClampPercent(static_cast<double>(index) / segmentCount());
}

double SplineComputer::DistanceAt(double percent) const {
  size_t steps = lengthTable.size() - 1;
  if (steps == 0) return 0;
  double u = ClampPercent(percent) * static_cast<double>(steps);
  // Linear between table entries. For a table 0, 2, 6 and percent 0.75, u = 1.5, so i = 1 and the
  // result is 2 + 4 * 0.5 = 4. The min keeps i + 1 inside the table at percent 1.
  size_t i = std::min(steps - 1, static_cast<size_t>(u));
  double frac = u - static_cast<double>(i);
  return lengthTable[i] + (lengthTable[i + 1] - lengthTable[i]) * frac;
}

double SplineComputer::PercentAtDistance(double distance) const {
  size_t steps = lengthTable.size() - 1;
  // Written as a negation so that a NaN distance also gives the start.
  if (steps == 0 || !(distance > 0)) return 0;
  if (distance >= lengthTable.back()) return 1;
  // Finds the first entry beyond the distance, which exists because the end was handled above. For
  // a table 0, 2, 6 and distance 4 that is entry 2, so i = 1, frac = 0.5 and the percent is 1.5 /
  // 2 = 0.75.
  auto it = std::upper_bound(lengthTable.begin(), lengthTable.end(), distance);
  size_t i = static_cast<size_t>(it - lengthTable.begin()) - 1;
  double span = lengthTable[i + 1] - lengthTable[i];
  double frac = span > 0 ? (distance - lengthTable[i]) / span : 0;
  return std::clamp((static_cast<double>(i) + frac) / static_cast<double>(steps), 0.0, 1.0);
}

double SplineComputer::CalculateLength(double from, double to) const {
  RefreshLengths();
  return std::fabs(DistanceAt(to) - DistanceAt(from));
}

double SplineComputer::Travel(double from, double distance, Direction direction) const {
  RefreshLengths();
  from = ClampPercent(from);
  double total = lengthTable.back();
  // A path without length, or an infinite or NaN distance, leaves the position where it was.
  if (total <= 0 || !std::isfinite(distance)) return from;
  double target = DistanceAt(from) + distance * static_cast<int>(direction);
  // Travel stops at the ends of the path; it does not wrap round.
  return PercentAtDistance(std::clamp(target, 0.0, total));
}

SplineSample SplineComputer::Project(Vec3 point, int subdivisions, double from, double to) const {
  Refresh();
  if (segmentCount() == 0) return Evaluate(0);
  from = ClampPercent(from);
  to = ClampPercent(to);
  if (from > to) std::swap(from, to);
  D3 target(point);
  // The coarse pass decides which stretch is refined, so with too few subdivisions a nearer bend
  // between samples can be missed.
  Nearest coarse = CoarseNearest(worldPoints, target, from, to, std::max(1, subdivisions));
  Nearest best = coarse;
  // The two sides are refined apart because the coarse best may lie on a segment boundary, and
  // refining works within a single segment.
  RefineNearest(worldPoints, target, coarse.before, coarse.percent, best);
  RefineNearest(worldPoints, target, coarse.percent, coarse.after, best);
  return Evaluate(std::clamp(best.percent, from, to));
}

void SplineComputer::GetSamples(std::vector<SplineSample>& out, int perSegment) const {
  out.clear();
  Refresh();
  int segments = segmentCount();
  if (segments == 0) {
    if (!points.empty()) out.push_back(Evaluate(0));
    return;
  }
  int steps = segments * std::max(1, perSegment);
  // Both ends are included and inner points appear once: 2 segments at 4 per segment give 9
  // samples.
  for (int i = 0; i <= steps; ++i) out.push_back(Evaluate(static_cast<double>(i) / steps));
}

void SplineComputer::GetSamplesBySpacing(std::vector<SplineSample>& out, float spacing) const {
  out.clear();
  RefreshLengths();
  if (segmentCount() == 0) {
    if (!points.empty()) out.push_back(Evaluate(0));
    return;
  }
  double total = lengthTable.back();
  // Rounded up, so samples lie no further apart along the path than asked: length 10 at spacing 3
  // gives 4 steps of 2.5. A spacing that is not positive leaves just the two ends.
  int steps = spacing > 0 ? std::max(1, static_cast<int>(std::ceil(total / spacing))) : 1;
  for (int i = 0; i <= steps; ++i) out.push_back(Evaluate(PercentAtDistance(total * i / steps)));
}

SplineNode* SplineComputer::GetNode(int pointIndex) const {
  for (const NodeLink& link : nodeLinks)
    if (link.pointIndex == pointIndex) return link.node;
  return nullptr;
}

void SplineComputer::LinkNode(SplineNode* node, int pointIndex) {
  for (const NodeLink& link : nodeLinks)
    if (link.node == node && link.pointIndex == pointIndex) return;
  nodeLinks.push_back({node, pointIndex});
}

void SplineComputer::UnlinkNode(SplineNode* node, int pointIndex) {
  std::erase_if(nodeLinks, [&](const NodeLink& l) { return l.node == node && l.pointIndex == pointIndex; });
}

void SplineComputer::UnlinkAllNodes() {
  // The node calls back into UnlinkNode, so work from a moved-out list.
  std::vector<NodeLink> links = std::move(nodeLinks);
  // A moved-from vector has no promised contents, so it is emptied explicitly. This also makes a
  // second call, from the destructor after OnDestroy, do nothing.
  nodeLinks.clear();
  for (const NodeLink& link : links) link.node->ForgetComputer(this);
}
