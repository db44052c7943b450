// A junction joining points of one or more paths; its connections are kept in the order they were
// made, and each joined path knows which node sits at which of its points.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/spline/spline_point.h"

class SplineComputer;

class SplineNode final : public Component {
 public:
  struct Connection {
    SplineComputer* spline = nullptr;
    int pointIndex = 0;
    bool operator==(const Connection&) const = default;
  };

  SplineNode();
  ~SplineNode() override;

  void OnDestroy() override;

  // Joins a point of a path. A point holds one node at a time, so a point joined elsewhere is
  // taken over; joining the same point twice keeps one connection.
  void AddConnection(SplineComputer* computer, int pointIndex);
  bool RemoveConnection(SplineComputer* computer, int pointIndex);
  void ClearConnections();
  bool HasConnection(const SplineComputer* computer, int pointIndex) const;
  const std::vector<Connection>& GetConnections() const { return connections; }
  int connectionCount() const { return static_cast<int>(connections.size()); }

  // Takes its place from a (world-space) point of a joined path; without `updatePosition` the
  // node stays where it is.
  void UpdatePoint(SplineComputer* computer, int pointIndex, const SplinePoint& point, bool updatePosition = true);
  // Moves every joined point onto the node, so the joined paths meet exactly here.
  void UpdateConnectedComputers();

 private:
  friend class SplineComputer;
  // A path going away drops every connection to it.
  void ForgetComputer(const SplineComputer* computer);
  void DisconnectAll();

  std::vector<Connection> connections;
};
