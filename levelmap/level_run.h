// The playable level a run of "Game" plays: its settings, read from the level's argument string when
// the run starts, and its finish when the run's distance reaches the level's.
#pragma once

#include <optional>
#include <string>

#include "levelmap/level_run_settings.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "run/pelka_data.h"

class LevelMapPackage;
class WorldVariable;

class LevelRun : public Component {
 public:
  std::string levelName;
  LevelRunSettings settings;
  // The rider's tuning at the level's difficulty.
  PelkaData pelka;
  bool finished = false;
  // Raised once, on the frame the distance is reached.
  Event<> onFinished;

  // The settings of the package's current level when it is a playable one; none for the endless run
  // and the menus. Arguments that do not read are logged and give none.
  static std::optional<LevelRunSettings> SettingsOf(const LevelMapPackage& package);

  void Start() override;
  void Update() override;

 private:
  WorldVariable* distance = nullptr;
};
