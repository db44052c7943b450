/*
 * Builds the level map from its world configuration: a world that has a template becomes a group
 * object under `content`, kept in `iconGroups` at the world's index, and icon lookups walk that
 * list. Awake comes first, since it sizes the list and fetches the level configuration. SpawnAll
 * then lays the worlds out, at once or one per step, and ends in SpawnComplete, which centres the
 * view and tells the listeners. Clear undoes this so the map can be laid out again.
 */
#include "levelmap/level_layout.h"

#include "levelmap/level_blocker.h"
#include "levelmap/level_tools.h"
#include "levelmap/map_config.h"
#include "levelmap/map_icon.h"
#include "levelmap/map_icon_group.h"
#include "platform/core/coroutine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/levelmap/level_map_package.h"
#include "platform/pool/spawn_pool.h"
#include "platform/ui/scroll_view.h"

namespace BraceUI {

LevelLayout* LevelLayout::currentLayout = nullptr;

void LevelLayout::OnDestroy() {
  // A layout that is gone cannot answer for the map.
  if (currentLayout == this) currentLayout = nullptr;
}

void MapLayout::Awake() {
  configuration = &engine().levelMap().Configuration();
  // One empty slot per world, so a slot's index is the world's index even where spawning a world
  // fails.
  iconGroups.assign(mapConfig ? mapConfig->worlds.size() : 0, nullptr);
  currentLayout = this;
}

void MapLayout::SpawnAll() {
  if (!mapConfig) return;
  for (size_t i = 0; i < mapConfig->worlds.size(); ++i) SpawnWorld(mapConfig->worlds[i].groupName, static_cast<int>(i));
  SpawnComplete();
}

void MapLayout::SpawnAll(float delay) {
  if (!mapConfig) return;
  isGenerating = true;
  // The layout and the wait are parameters, not captures: the coroutine's frame copies its
  // parameters, while the lambda object is gone once this statement ends.
  StartCoroutine([](MapLayout* self, float wait) -> Coroutine {
    for (size_t i = 0; i < self->mapConfig->worlds.size(); ++i) {
      if (MapIconGroup* g = self->SpawnWorld(self->mapConfig->worlds[i].groupName, static_cast<int>(i))) g->Populate();
      co_await Wait(wait);
    }
    co_await NextFrame();
    // Reset before SpawnComplete, so a listener of OnSpawnedComplete that asks generating()
    // already reads false.
    self->isGenerating = false;
    self->SpawnComplete();
  }(this, delay));
}

MapIconGroup* MapLayout::SpawnWorld(const std::string& worldName, int worldIndex) {
  if (!mapConfig || !content || worldIndex < 0) return nullptr;
  const MapWorldConfig* world = mapConfig->FindWorld(worldName);
  const SpawnTemplate* prefab = world ? FindTemplate(world->GetPrefab(0)) : nullptr;
  if (!prefab || !prefab->build) return nullptr;
  int offset = GetOffsetOfGroup(worldName);
  GameObject& instance = prefab->build(gameObject().scene());
  instance.SetParent(content);
  instance.transform().SetLocalScale({1, 1, 1});
  // Each new world goes to index 0, so later worlds stand before earlier ones: A, B, C spawned in
  // turn end up as C, B, A.
  if (isSetAsFirstSibling) instance.transform().SetSiblingIndex(0);
  auto* group = instance.GetComponent<MapIconGroup>();
  if (!group) return nullptr;
  group->group = configuration ? configuration->FindGroup(world->groupName) : nullptr;
  group->offset = offset;
  if (world->lockedLevelConfig) group->CreateBlocker(*world->lockedLevelConfig);
  if (static_cast<size_t>(worldIndex) >= iconGroups.size()) iconGroups.resize(static_cast<size_t>(worldIndex) + 1);
  iconGroups[static_cast<size_t>(worldIndex)] = group;
  return group;
}

const SpawnTemplate* MapLayout::FindTemplate(const std::string* name) const {
  if (!name) return nullptr;
  for (const SpawnTemplate& t : worldTemplates)
    if (t.name == *name) return &t;
  return nullptr;
}

void MapLayout::Populate() {
  for (MapIconGroup* g : iconGroups)
    if (g) g->Populate();
}

void MapLayout::SpawnComplete() {
  const MapLevel* last = LevelTools::GetLastUnlockedLevel(engine().levelMap());
  MapIcon* icon = last ? GetIcon((*last).name) : nullptr;
  if (icon && ensureVisible) ensureVisible->CenterOn(icon->gameObject());
  OnSpawnedComplete.Invoke();
}

void MapLayout::Show() {
  for (MapIconGroup* g : iconGroups)
    if (g) g->Show();
}

MapIcon* MapLayout::GetIcon(const std::string& levelName) const {
  for (MapIconGroup* g : iconGroups)
    if (MapIcon* icon = g ? g->Find(levelName) : nullptr) return icon;
  return nullptr;
}

MapIcon* MapLayout::GetFreshUnlockedIcon() const {
  std::string name = engine().levelMap().GetProfileString(FreshUnlockedLevelProperty);
  return name.empty() ? nullptr : GetIcon(name);
}

MapIcon* MapLayout::GetFreshCompletedIcon() const {
  std::string name = engine().levelMap().GetProfileString(FreshCompletedLevelProperty);
  return name.empty() ? nullptr : GetIcon(name);
}

const MapLevel* MapLayout::GetFirstLevel() const {
  if (!mapConfig || mapConfig->worlds.empty()) return nullptr;
  return GetFirstLevelOfGroup(mapConfig->worlds.front().groupName);
}

const MapLevel* MapLayout::GetFirstLevelOfGroup(const std::string& groupName) const {
  const MapLevelGroup* group = engine().levelMap().FindGroup(groupName);
  if (!group) return nullptr;
  for (const MapLevel& level : group->levels)
    if (level.type == LevelType::Level) return &level;
  return nullptr;
}

const MapLevel* MapLayout::GetLastPlayedLevel() const {
  std::string name = engine().levelMap().LastPlayedLevelName();
  const MapLevel* level = name.empty() ? nullptr : engine().levelMap().FindLevel(name);
  // A stored name that matches no level is treated like no name: both fall back to the first
  // playable level of the first world, which may itself be null.
  return level ? level : GetFirstLevel();
}

// Adds up the levels of every type in the worlds ahead of `groupName`. With worlds of 10, 12 and 8
// levels the third starts at 22 and an unknown name gives 30; a world whose group the package
// lacks adds nothing.
int LevelsBeforeGroup(const LevelMapPackage& package, const MapConfig& map, const std::string& groupName) {
  int sum = 0;
  for (const MapWorldConfig& w : map.worlds) {
    if (w.groupName == groupName) break;
    if (const MapLevelGroup* group = package.FindGroup(w.groupName)) sum += static_cast<int>(group->levels.size());
  }
  return sum;
}

int MapLayout::GetOffsetOfGroup(const std::string& groupName) const {
  return mapConfig ? LevelsBeforeGroup(engine().levelMap(), *mapConfig, groupName) : 0;
}

void MapLayout::Clear() {
  // A delayed SpawnAll is stopped first; resumed later, it would go on putting worlds into the
  // emptied list.
  StopAllCoroutines();
  // The stopped coroutine does not reach its own reset of this flag.
  isGenerating = false;
  if (SpawnPool* pool = SpawnPool::Find(gameObject().scene(), MapIconGroup::POOL)) pool->DespawnAll();
  for (MapIconGroup* g : iconGroups) {
    if (!g) continue;
    g->gameObject().SetActive(false);
    g->gameObject().Destroy();
  }
  // The slots are emptied but kept, so lookups skip the destroyed groups and the indices still
  // match the worlds.
  iconGroups.assign(iconGroups.size(), nullptr);
}

}  // namespace BraceUI
