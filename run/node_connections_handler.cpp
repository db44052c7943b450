/*
 * Edits the connections of a spline node and refreshes the connected paths some time after one is
 * added.
 */
#include "run/node_connections_handler.h"

#include "platform/spline/spline_computer.h"
#include "platform/spline/spline_node.h"

void NodeConnectionsHandler::AddConnection(SplineComputer* path) {
  if (!node || !path) return;
  node->AddConnection(path, 0);
  StartCoroutine(UpdateAfterDelay());
}

void NodeConnectionsHandler::UpdateConnectedComps() {
  if (node) node->UpdateConnectedComputers();
}

void NodeConnectionsHandler::RemoveLastConnection() {
  // The connection at index 0 is never removed here.
  if (!node || node->connectionCount() <= 1) return;
  // Held as a copy, since the removal changes the node's own connections.
  SplineNode::Connection onward = node->GetConnections()[1];
  node->RemoveConnection(onward.spline, onward.pointIndex);
}

Coroutine NodeConnectionsHandler::UpdateAfterDelay() {
  co_await Wait(UPDATE_DELAY);
  UpdateConnectedComps();
}
