// The icons of one world on the map: one per node of its template, numbered
// on from the levels of the worlds before it, and the world's blocker.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/pool/spawn_pool.h"

struct MapLevel;
struct MapLevelGroup;
struct LevelLockedConfig;

namespace BraceUI {

class LevelBlocker;
class MapIcon;
class MapNode;

class MapIconGroup : public Component {
 public:
  static constexpr const char* POOL = "MapIcons";

  const SpawnTemplate* iconPrefab = nullptr;
  const SpawnTemplate* blockerPrefab = nullptr;
  std::vector<MapIcon*> icons;
  LevelBlocker* blocker = nullptr;
  const MapLevelGroup* group = nullptr;
  int offset = 0;

  void Populate();
  MapIcon* SpawnIcon(const MapLevel& level, MapNode& node, int index);
  void CreateBlocker(const LevelLockedConfig& config);
  MapIcon* Find(const std::string& levelName) const;
  void Show();

 private:
  SpawnPool* Pool() const;
};

}  // namespace BraceUI
