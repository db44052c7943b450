/*
 * Fills a world's node template with level icons and a blocker, taken from the scene's shared
 * pool. Populate pairs levels with nodes by position and SpawnIcon loads the icons; Show then
 * makes them visible. The group and offset must be set before Populate, which appends to whatever
 * icons already holds.
 */
#include "levelmap/map_icon_group.h"

#include <algorithm>

#include "levelmap/level_blocker.h"
#include "levelmap/map_icon.h"
#include "levelmap/map_node_group.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/levelmap/level_map_package.h"

namespace BraceUI {

namespace {

// Pooled objects stand at their node's centre.
void Centre(GameObject& o) {
  Vec3 p = o.transform().localPosition();
  o.transform().SetLocalPosition({0, 0, p.z});
}

}  // namespace

SpawnPool* MapIconGroup::Pool() const { return SpawnPool::Find(gameObject().scene(), POOL); }

void MapIconGroup::Populate() {
  auto* nodes = GetComponent<MapNodeGroup>();
  if (!group || !nodes) return;
  const auto& levels = group->levels;
  // The shorter list wins: 12 levels on 10 nodes give at most 10 icons.
  size_t kept = std::min(levels.size(), static_cast<size_t>(nodes->Count()));
  for (size_t k = 0; k < kept; ++k) {
    // An empty node slot loses its icon without shifting the numbers after it: with offset 20, k =
    // 3 gets index 23, shown as 24, either way.
    if (!nodes->nodes[k]) continue;
    if (MapIcon* icon = SpawnIcon(levels[k], *nodes->nodes[k], static_cast<int>(k) + offset)) icons.push_back(icon);
  }
}

MapIcon* MapIconGroup::SpawnIcon(const MapLevel& level, MapNode& node, int index) {
  SpawnPool* pool = Pool();
  GameObject* o = pool && iconPrefab ? pool->Spawn(*iconPrefab, &node.gameObject()) : nullptr;
  auto* icon = o ? o->GetComponent<MapIcon>() : nullptr;
  if (!icon) return nullptr;
  Centre(*o);
  icon->LoadData(level, index);
  return icon;
}

void MapIconGroup::CreateBlocker(const LevelLockedConfig& config) {
  SpawnPool* pool = Pool();
  if (!pool || !blockerPrefab) return;
  auto* nodes = GetComponent<MapNodeGroup>();
  // Without a blocker node in the template, the blocker hangs under the pool's own object.
  GameObject* parent = nodes && nodes->blockerNode ? &nodes->blockerNode->gameObject() : &pool->gameObject();
  GameObject* o = pool->Spawn(*blockerPrefab, parent);
  auto* b = o ? o->GetComponent<LevelBlocker>() : nullptr;
  if (!b) return;
  Centre(*o);
  b->LoadData(config);
  blocker = b;
}

MapIcon* MapIconGroup::Find(const std::string& levelName) const {
  for (MapIcon* icon : icons)
    if (icon && icon->level && icon->LevelName() == levelName) return icon;
  return nullptr;
}

void MapIconGroup::Show() {
  for (MapIcon* icon : icons)
    if (icon) icon->Show();
  if (blocker) blocker->Show();
}

}  // namespace BraceUI
