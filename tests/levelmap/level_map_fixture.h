// A small level configuration for the map's rules: a menu group, worlds A (A1, Bonus, A2, A3), B (B1, B2)
// and C (C1), with A1 unlocked from the start.
#pragma once

#include <string>

#include "levelmap/map_config.h"
#include "platform/levelmap/level_map_package.h"

inline MapLevel FixtureLevel(std::string name, LevelType type, const std::string& group, int id, int order) {
  MapLevel l;
  l.name = std::move(name);
  l.type = type;
  l.order = order;
  // Screens open a scene of their own name; playable and extra levels share "Game".
  l.scene = type == LevelType::Other ? l.name : "Game";
  l.group = {group, id};
  return l;
}

inline LevelConfiguration ThreeWorlds() {
  LevelConfiguration c;
  // Counts on across the groups: Menu is 0, A1 is 2, B1 is 6 and C1 is 8.
  int order = 0;
  auto group = [&](const std::string& name, int id, std::vector<std::pair<std::string, LevelType>> levels) {
    MapLevelGroup g{name, id, {}};
    for (auto& [level, type] : levels) g.levels.push_back(FixtureLevel(level, type, name, id, order++));
    c.groups.push_back(std::move(g));
  };
  group("Menus", 0, {{"Menu", LevelType::Other}, {"Endless", LevelType::Other}});
  group("A", 1,
        {{"A1", LevelType::Level}, {"Bonus", LevelType::Extra}, {"A2", LevelType::Level}, {"A3", LevelType::Level}});
  group("B", 2, {{"B1", LevelType::Level}, {"B2", LevelType::Level}});
  group("C", 3, {{"C1", LevelType::Level}});
  // Group 0 is "Menus", so this is A1.
  c.groups[1].levels[0].unlockedAtStart = true;
  return c;
}

// World names repeat the group names; "Menus" gets no world.
inline MapConfig MapWithoutBlockers() {
  MapConfig m;
  for (const char* g : {"A", "B", "C"}) m.worlds.push_back({g, {"Path"}, std::nullopt});
  return m;
}

// World B is shut by a blocker on B1, which becomes active after A3 and opens for 100 coins or
// with 4 stars. Tests rely on these numbers and on B being world 1.
inline MapConfig MapWithBlockedB() {
  MapConfig m = MapWithoutBlockers();
  LevelLockedConfig blocker;
  blocker.levelName = "B1";
  blocker.levelCompleteRequirement = "A3";
  blocker.currencyId = "Coins";
  blocker.price = 100;
  blocker.requirementId = "Stars";
  blocker.requirement = 4;
  m.worlds[1].lockedLevelConfig = blocker;
  return m;
}
