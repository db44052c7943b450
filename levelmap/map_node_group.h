// The places of one world's template: a node per level along the path, each
// with its number label, and the node where the world's blocker stands.
#pragma once

#include <vector>

#include "platform/core/component.h"

class UiText;

namespace BraceUI {

class MapNode : public Component {
 public:
  UiText* textMesh = nullptr;
  void UpdateIndex(int index);
};

class MapNodeGroup : public Component {
 public:
  std::vector<MapNode*> nodes;
  MapNode* blockerNode = nullptr;

  int Count() const { return static_cast<int>(nodes.size()); }
  void RefreshIndex() { RefreshIndex(0); }
  // Numbers the nodes offset + 1, offset + 2, ... in order.
  void RefreshIndex(int offset);
};

// Marks the object of a world template that holds its node group.
class MapNodeGroupConfig : public Component {};

}  // namespace BraceUI
