/*
 * Searches the level configuration for the first, the last unlocked and the last completed
 * playable level. The two "last" queries share LastOf and differ only in the filter they pass;
 * null means that nothing matched.
 */
#include "levelmap/level_tools.h"

#include "platform/engine/engine.h"

namespace {

// Only the opening level decides: a group that starts with another type is passed over even if
// playable levels follow.
bool StartsWithLevel(const MapLevelGroup& group) {
  return !group.levels.empty() && group.levels.front().type == LevelType::Level;
}

// Walks the playable groups from the last to the first; in the first one that has a level passing
// `keep`, the one with the greatest order wins.
template <class Keep>
const MapLevel* LastOf(const LevelMapPackage& package, Keep keep) {
  const LevelConfiguration& c = package.Configuration();
  std::vector<const MapLevel*> all = c.AllLevels();
  for (auto group = c.groups.rbegin(); group != c.groups.rend(); ++group) {
    if (!StartsWithLevel(*group)) continue;
    const MapLevel* best = nullptr;
    for (const MapLevel* level : all) {
      // The group's position outranks the order: a passing level of order 1 in the last group wins
      // over one of order 9 in an earlier group.
      if (level->group.id != group->id || level->type != LevelType::Level || !keep(*level)) continue;
      // Strictly greater, so among equal orders the one listed first stays.
      if (!best || level->order > best->order) best = level;
    }
    if (best) return best;
  }
  return nullptr;
}

}  // namespace

const MapLevel* LevelTools::GetFirstLevel(const LevelMapPackage& package) {
  for (const MapLevelGroup& group : package.Configuration().groups)
    if (StartsWithLevel(group)) return &group.levels.front();
  return nullptr;
}

const MapLevel* LevelTools::GetLastUnlockedLevel(const LevelMapPackage& package) {
  // Only a stored false passes; a level without a stored flag counts as locked, as in IsLocked.
  return LastOf(package, [&](const MapLevel& l) { return package.GetLocked(l.name) == std::optional<bool>(false); });
}

const MapLevel* LevelTools::GetLastCompletedLevel(const LevelMapPackage& package) {
  return LastOf(package, [&](const MapLevel& l) { return package.GetCompleted(l.name) == std::optional<bool>(true); });
}

const MapLevel* LevelTools::GetFirstLevel() { return GetFirstLevel(Engine::Current().levelMap()); }

const MapLevel* LevelTools::GetLastUnlockedLevel() { return GetLastUnlockedLevel(Engine::Current().levelMap()); }

const MapLevel* LevelTools::GetLastCompletedLevel() { return GetLastCompletedLevel(Engine::Current().levelMap()); }
