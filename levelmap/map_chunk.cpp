/*
 * Fills a hand-placed chunk of the map with level icons. Generate asks the gate, if the object has
 * one, and hands over to Build, which pairs the group's playable levels with the nodes in order
 * and spawns an icon for each pair. GetIcon later finds an icon among the children by its level's
 * name. Calling Build directly skips the gate.
 */
#include "levelmap/map_chunk.h"

#include "levelmap/level_tools.h"
#include "levelmap/map_icon.h"
#include "levelmap/map_icon_group.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/levelmap/level_map_package.h"
#include "platform/storage/world_variable_store.h"

namespace BraceUI {

bool WorldVariableRequirement::IsLocked() const {
  const WorldVariable* v = engine().worldVariables().Find(variableName);
  // A missing variable keeps the chunk locked. With a requirement of 5, a value of 4 is locked and
  // 5 is open.
  return !v || v->Value() < requirement;
}

const LevelConfiguration& MapChunk::currentConfiguration() const {
  return configuration ? *configuration : engine().levelMap().Configuration();
}

void MapChunk::Generate() {
  if (auto* gate = GetComponent<WorldVariableRequirement>(); gate && gate->IsLocked()) return;
  Build();
}

void MapChunk::Build() {
  SpawnPool* pool = SpawnPool::Find(gameObject().scene(), MapIconGroup::POOL);
  if (!pool) return;
  const LevelMapPackage& package = engine().levelMap();
  size_t k = 0;
  for (const MapLevelGroup& group : currentConfiguration().groups) {
    if (group.id != configurationGroup) continue;
    for (const MapLevel& level : group.levels) {
      if (level.type != LevelType::Level) continue;
      if (k >= nodes.size()) return;
      // The index advances even when no icon can be spawned, so a null node leaves a gap and later
      // levels keep their places.
      ChunkNode* node = nodes[k++];
      // Locked is tested first and wins over completed. A completed level without a completedIcon
      // falls back to the regular one.
      const SpawnTemplate* look = LevelTools::IsLocked(package, level.name)                       ? lockedIcon
                                  : LevelTools::IsCompleted(package, level.name) && completedIcon ? completedIcon
                                                                                                  : regularIcon;
      GameObject* o = look && node ? pool->Spawn(*look, &gameObject()) : nullptr;
      auto* icon = o ? o->GetComponent<MapIcon>() : nullptr;
      if (!icon) continue;
      o->transform().SetLocalPosition(node->transform().localPosition());
      // Points into the configuration, which must therefore outlive the icon's use of it.
      icon->level = &level;
    }
  }
}

MapIcon* MapChunk::GetIcon(const std::string& levelName) const {
  std::vector<MapIcon*> icons;
  gameObject().GetComponentsInChildren(icons, true);
  for (MapIcon* icon : icons)
    if (icon->level && icon->level->name == levelName) return icon;
  return nullptr;
}

}  // namespace BraceUI
