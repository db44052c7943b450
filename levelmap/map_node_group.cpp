/*
 * Writes level numbers on node labels; an empty slot still uses up its number, so offset 20 labels
 * nodes[2] 23.
 */
#include "levelmap/map_node_group.h"

#include "platform/ui/ui_text.h"

namespace BraceUI {

void MapNode::UpdateIndex(int index) {
  if (textMesh) textMesh->SetInt(index);
}

void MapNodeGroup::RefreshIndex(int offset) {
  for (size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i]) nodes[i]->UpdateIndex(offset + static_cast<int>(i) + 1);
}

}  // namespace BraceUI
