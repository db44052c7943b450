// What a run hands back to the menu: the missions completed in it (shown as
// banners) and how many runs reached their results (significant events for the
// rating prompt). Lives in the scene that survives loads; the menu takes the
// news when it is built.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"

class Engine;

class MenuReturn : public Component {
 public:
  std::vector<std::string> completedMissions;
  int finishedRuns = 0;
  // A map level was left: the menu opens on the map, where its unlocks show.
  bool toMap = false;
  // The launch's level arguments, used by the first menu only.
  std::string launchArguments;
  bool launched = false;

  static MenuReturn& Ensure(Engine& engine);
};
