// A run of a playable level: the level's own segment mix, speed and finish line, and what its results
// record in the level profile.
#include "levelmap/level_progress.h"
#include "levelmap/level_progress_actions.h"
#include "levelmap/level_run.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/flow/behaviour_graph.h"
#include "platform/flow/graph_builder.h"
#include "platform/levelmap/level_map_package.h"
#include "run/accelerator.h"
#include "scenes/game_content.h"
#include "scenes/game_scene_parts.h"

namespace game_scene {

using G = GraphBuilder;

void AddLevelRun(GameSceneParts& p) {
  LevelMapPackage& package = p.scene->engine().levelMap();
  std::optional<LevelRunSettings> settings = LevelRun::SettingsOf(package);
  if (!settings) return;
  p.levelRun = p.graph->gameObject().AddComponent<LevelRun>();
  p.levelRun->levelName = package.CurrentLevelName();
  p.levelRun->settings = std::move(*settings);
  p.levelRun->pelka = p.content->pelka;
  p.levelRun->pelka.defaultSpeed *= p.levelRun->settings.difficulty;
}

void ApplyLevelToRider(GameSceneParts& p) {
  if (p.levelRun) p.accelerator->pelkaData = &p.levelRun->pelka;
}

GraphNodePtr RecordLevelResult(GameSceneParts& p) {
  LevelRun* run = p.levelRun;
  Engine* engine = &p.scene->engine();
  auto record = G::Sequence(G::Check([run] { return run && run->finished; }), G::Action<SetLevelComplete>(),
                            G::Action<SetStarsFromWorldVariable>(), G::Do([engine] {
                              level_progress::SetWorldVariableStars(engine->levelMap(), engine->worldVariables());
                              engine->levelMap().Save();
                            }));
  // A level that is not finished records nothing; the results go on either way.
  return G::Selector(std::move(record), G::Do([] {}));
}

}  // namespace game_scene
