// The map as the screens' flows see it: the layout that woke last answers
// for icons and draws the map; MapLayout lays the worlds out one per step.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/pool/spawn_pool.h"

class LevelMapPackage;
struct LevelConfiguration;
struct MapLevel;

class GameObject;
class UiScrollCenter;
struct MapConfig;

namespace BraceUI {

// How many levels the map shows before the world of `groupName` (all of them when no world has it):
// the first of that world's icons counts on from there.
int LevelsBeforeGroup(const LevelMapPackage& package, const MapConfig& map, const std::string& groupName);

class MapIcon;
class MapIconGroup;

class LevelLayout : public Component {
 public:
  static constexpr const char* FreshUnlockedLevelProperty = "fresh_unlocked_level";
  static constexpr const char* FreshCompletedLevelProperty = "fresh_completed_level";

  // The layout that woke last; every map action goes through it.
  static LevelLayout* currentLayout;

  const LevelConfiguration* configuration = nullptr;

  virtual MapIcon* GetIcon(const std::string& levelName) const {
    (void)levelName;
    return nullptr;
  }
  virtual void Generate() {}
  virtual void Show() {}

  void OnDestroy() override;
};

class MapLayout : public LevelLayout {
 public:
  const MapConfig* mapConfig = nullptr;
  // The node-group templates the worlds' prefab names stand for.
  std::vector<SpawnTemplate> worldTemplates;
  std::vector<MapIconGroup*> iconGroups;
  float worldSpawnDelay = 0.1f;
  UiScrollCenter* ensureVisible = nullptr;
  GameObject* content = nullptr;
  Event<> OnSpawnedComplete;
  bool isSetAsFirstSibling = true;

  void Awake() override;

  void Generate() override { SpawnAll(worldSpawnDelay); }
  void SpawnAll();
  void SpawnAll(float delay);
  MapIconGroup* SpawnWorld(const std::string& worldName, int worldIndex);
  void Populate();
  void SpawnComplete();
  void Show() override;

  MapIcon* GetIcon(const std::string& levelName) const override;
  MapIcon* GetFreshUnlockedIcon() const;
  MapIcon* GetFreshCompletedIcon() const;
  const MapLevel* GetFirstLevel() const;
  const MapLevel* GetFirstLevelOfGroup(const std::string& groupName) const;
  const MapLevel* GetLastPlayedLevel() const;
  int GetOffsetOfGroup(const std::string& groupName) const;

  // Takes the icons back to their pool and removes the worlds, so the map can be laid out again.
  void Clear();
  bool generating() const { return isGenerating; }

 private:
  const SpawnTemplate* FindTemplate(const std::string* name) const;

  bool isGenerating = false;
};

}  // namespace BraceUI
