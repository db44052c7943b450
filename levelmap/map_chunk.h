// A hand-made stretch of map: one level group's playable levels placed on
// fixed markers, each with the template of its state, and built only once
// the counter it waits for has been reached.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/pool/spawn_pool.h"

struct LevelConfiguration;

namespace BraceUI {

class MapIcon;

// A position of a chunk's icon.
class ChunkNode : public Component {};

// Holds a chunk back until the world variable reaches the requirement.
class WorldVariableRequirement : public Component {
 public:
  int requirement = 0;
  std::string variableName;
  bool IsLocked() const;
};

class MapChunk : public Component {
 public:
  std::vector<ChunkNode*> nodes;
  int configurationGroup = 0;  // group id
  std::string configurationGroupName;
  const LevelConfiguration* configuration = nullptr;
  const SpawnTemplate* regularIcon = nullptr;
  const SpawnTemplate* lockedIcon = nullptr;
  const SpawnTemplate* completedIcon = nullptr;
  int enumerationOffset = 0;

  // The configuration given, else the level package's.
  const LevelConfiguration& currentConfiguration() const;
  int Count() const { return static_cast<int>(nodes.size()); }
  void Generate();
  // Levels beyond the last node have no place and get no icon.
  void Build();
  MapIcon* GetIcon(const std::string& levelName) const;
};

}  // namespace BraceUI
