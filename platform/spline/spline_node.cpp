/*
 * Keeps a junction's list of joined path points in step with the link each path holds back to the
 * node. Joining and leaving change both sides together, while ForgetComputer drops this side only.
 * Positions move on request: UpdatePoint places the node, and UpdateConnectedComputers carries the
 * node's place to the joined points.
 */
#include "platform/spline/spline_node.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/spline/spline_computer.h"

// A junction usually joins two paths; joining them during play then allocates nothing.
SplineNode::SplineNode() { connections.reserve(2); }

SplineNode::~SplineNode() { DisconnectAll(); }

void SplineNode::OnDestroy() { DisconnectAll(); }

void SplineNode::AddConnection(SplineComputer* computer, int pointIndex) {
  if (!computer || HasConnection(computer, pointIndex)) return;
  // The old node lets go first, so its entry and the path's link to it are dropped before this
  // node takes the point.
  if (SplineNode* previous = computer->GetNode(pointIndex); previous && previous != this)
    previous->RemoveConnection(computer, pointIndex);
  connections.push_back({computer, pointIndex});
  computer->LinkNode(this, pointIndex);
}

bool SplineNode::RemoveConnection(SplineComputer* computer, int pointIndex) {
  auto it = std::find(connections.begin(), connections.end(), Connection{computer, pointIndex});
  if (it == connections.end()) return false;
  connections.erase(it);
  computer->UnlinkNode(this, pointIndex);
  return true;
}

void SplineNode::ClearConnections() { DisconnectAll(); }

bool SplineNode::HasConnection(const SplineComputer* computer, int pointIndex) const {
  for (const Connection& c : connections)
    if (c.spline == computer && c.pointIndex == pointIndex) return true;
  return false;
}

// Only the position is taken; which joined point it came from does not change where the node goes.
void SplineNode::UpdatePoint(SplineComputer* /*computer*/, int /*pointIndex*/, const SplinePoint& point,
                             bool updatePosition) {
  if (updatePosition) transform().SetPosition(point.position);
}

void SplineNode::UpdateConnectedComputers() {
  Vec3 position = transform().position();
  for (const Connection& c : connections)
    c.spline->SetPointPosition(c.pointIndex, position, SplineComputer::Space::World);
}

void SplineNode::ForgetComputer(const SplineComputer* computer) {
  // One path may be joined at several points, say 0 and 3; both entries go in this pass.
  std::erase_if(connections, [&](const Connection& c) { return c.spline == computer; });
}

void SplineNode::DisconnectAll() {
  for (const Connection& c : connections) c.spline->UnlinkNode(this, c.pointIndex);
  // Emptying the list makes a second call do nothing, as when the destructor follows OnDestroy.
  connections.clear();
}
