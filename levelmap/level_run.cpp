/*
 * Ties a run to the current level: its argument string becomes settings, and the updates compare a
 * world variable with the distance in them until the run is finished.
 */
#include "levelmap/level_run.h"

#include "common/pelka_constants.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/levelmap/level_map_package.h"
#include "platform/storage/world_variable.h"
#include "platform/storage/world_variable_store.h"

std::optional<LevelRunSettings> LevelRun::SettingsOf(const LevelMapPackage& package) {
  const MapLevel* level = package.CurrentLevel();
  if (!level || level->type != LevelType::Level) return std::nullopt;
  try {
    return LevelRunSettings::Parse(level->arguments);
  } catch (const std::invalid_argument& e) {
    Log::Warn("LevelRun: the arguments of {} do not read: {}", level->name, e.what());
    return std::nullopt;
  }
}

void LevelRun::Start() { distance = engine().worldVariables().Find(PelkaConstants::WORLD_DISTANCE); }

void LevelRun::Update() {
  // Without the variable the run goes on unfinished. With a level distance of 600, a value of 599
  // returns here and 600 finishes the run.
  if (finished || !distance || distance->Value() < settings.distance) return;
  finished = true;
  Log::Info("LevelRun: {} finished at {}", levelName, distance->Value());
  onFinished.Invoke();
}
