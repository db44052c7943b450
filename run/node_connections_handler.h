// The junction at the end of a segment's path, through which the track joins and unjoins paths.
#pragma once

#include "platform/core/component.h"

class SplineComputer;
class SplineNode;

class NodeConnectionsHandler final : public Component {
 public:
  static constexpr float UPDATE_DELAY = 0.1f;

  SplineNode* node = nullptr;

  // Joins point 0 of `path` here; shortly after, the joined points are moved onto the junction.
  void AddConnection(SplineComputer* path);
  void UpdateConnectedComps();
  // Drops the onward path (connection 1); a node with one connection or none is left alone.
  void RemoveLastConnection();

 private:
  Coroutine UpdateAfterDelay();
};
