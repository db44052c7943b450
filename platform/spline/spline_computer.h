// A path through control points (local to its object, read in world space): evaluation, arc length,
// travel by distance, projection of a point, and the junction nodes joined at its points.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/spline/spline_point.h"
#include "platform/spline/spline_sample.h"

class SplineNode;

// The curve is a cubic Bezier per segment between consecutive points. With automatic tangents the
// handles come from a centripetal Catmull-Rom fit, so the curve passes smoothly through every point
// without loops or cusps. A position ("percent") gives every segment an equal share of 0..1, so point i
// sits at i / (pointCount - 1); use Travel to move by distance.
class SplineComputer final : public Component {
 public:
  enum class Space { World, Local };
  enum class Direction { Forward = 1, Backward = -1 };

  // A junction node joined at one of this path's points.
  struct NodeLink {
    SplineNode* node = nullptr;
    int pointIndex = -1;
  };

  // Arc-length table resolution; each step is integrated with 3-point Gauss-Legendre.
  static constexpr int LENGTH_STEPS_PER_SEGMENT = 32;
  static constexpr int DEFAULT_PROJECTION_SUBDIVISIONS = 4;

  SplineComputer();
  ~SplineComputer() override;

  void OnDestroy() override;

  // On: handles and normals follow from the positions whenever points change. Off: used as given.
  void SetAutomaticTangents(bool value);
  bool automaticTangents() const { return autoTangents; }

  int pointCount() const { return static_cast<int>(points.size()); }
  int segmentCount() const { return points.size() < 2 ? 0 : static_cast<int>(points.size()) - 1; }

  // Points are authored local to the object (SetPoints) and read or edited in world space by default.
  SplinePoint GetPoint(int index, Space space = Space::World) const;
  void GetPoints(std::vector<SplinePoint>& out, Space space = Space::World) const;
  bool SetPoint(int index, const SplinePoint& point, Space space = Space::World);
  // Moves a point, carrying its handles along.
  bool SetPointPosition(int index, Vec3 position, Space space = Space::World);
  void SetPoints(const std::vector<SplinePoint>& newPoints, Space space = Space::Local);

  // World-space state at a position (clamped to 0..1).
  SplineSample Evaluate(double percent) const;
  Vec3 EvaluatePosition(double percent) const;
  double GetPointPercent(int index) const;

  // World-space arc length between two positions; cached until points or the world transform change.
  double CalculateLength(double from = 0, double to = 1) const;
  // The position reached after moving `distance` world units from `from`; stops at either end.
  double Travel(double from, double distance, Direction direction = Direction::Forward) const;
  // The position within [from, to] nearest to a world point: `subdivisions` coarse samples per
  // segment, then a root search of the distance's derivative around the best one.
  SplineSample Project(Vec3 point, int subdivisions = DEFAULT_PROJECTION_SUBDIVISIONS, double from = 0,
                       double to = 1) const;

  // Fill the caller's buffer (reusing its capacity) for drawing and colliders: `perSegment` equal
  // steps of position per segment, or even arc-length steps no longer than `spacing`; both include
  // both ends.
  void GetSamples(std::vector<SplineSample>& out, int perSegment) const;
  void GetSamplesBySpacing(std::vector<SplineSample>& out, float spacing) const;

  // Grows whenever the world-space shape changes (points edited or the object moved).
  unsigned geometryVersion() const;

  // Junction nodes joined at this path's points; kept in step by SplineNode.
  const std::vector<NodeLink>& nodes() const { return nodeLinks; }
  SplineNode* GetNode(int pointIndex) const;

 private:
  friend class SplineNode;

  struct Pose {
    Vec3 position{};
    Quat rotation{};
    Vec3 scale{1, 1, 1};
    bool operator==(const Pose&) const = default;
  };

  void LinkNode(SplineNode* node, int pointIndex);
  void UnlinkNode(SplineNode* node, int pointIndex);
  void UnlinkAllNodes();

  bool ValidIndex(int index) const { return index >= 0 && index < pointCount(); }
  void PointsChanged();
  void ComputeAutomaticTangents();
  Pose CurrentPose() const;
  SplinePoint ToWorld(const SplinePoint& local, const Pose& pose) const;
  SplinePoint ToLocal(const SplinePoint& world) const;
  // Brings the world points and the arc-length table up to date; cheap when nothing changed.
  void Refresh() const;
  // Refresh, and the arc-length table too; the table is integrated only when a length is asked for.
  void RefreshLengths() const;
  void RebuildLengthTable() const;
  double DistanceAt(double percent) const;
  double PercentAtDistance(double distance) const;
  SplineSample EvaluateSegment(int segment, double t) const;
  int SegmentOf(double percent, double& t) const;

  std::vector<SplinePoint> points;
  std::vector<NodeLink> nodeLinks;
  bool autoTangents = true;
  unsigned pointsVersion = 1;

  // Derived state, rebuilt lazily by const queries.
  mutable std::vector<SplinePoint> worldPoints;
  mutable std::vector<double> lengthTable;  // cumulative length at equal steps of position
  mutable Pose cachedPose;
  mutable unsigned cachedTransformVersion = 0;
  mutable bool poseRead = false;
  mutable bool lengthsStale = true;
  mutable unsigned cachedPointsVersion = 0;
  mutable unsigned shapeVersion = 0;
};
