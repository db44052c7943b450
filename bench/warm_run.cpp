/*
 * Builds a seeded engine on a temporary save directory, puts an autopilot in the game scene and
 * steps it by a fixed delta until warm. Warm-up and measured frames go through the same Frame
 * call. Logging is quiet until destruction.
 */
#include "bench/warm_run.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "autopilot/autopilot.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/storage/world_variable_store.h"
#include "scenes/game_scene.h"
#include "scenes/run_stats.h"

namespace {

// Enough for every continue a benchmark could buy, however often the autopilot falls.
constexpr int GEM_RESERVE = 1000000000;

std::filesystem::path MakeTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pelka-bench-XXXXXX").string();
  // mkdtemp fills in the X's in place; on failure the empty path tells the destructor to delete
  // nothing.
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

}  // namespace

WarmRun::WarmRun(uint64_t seed, int warmUpFrames, const std::function<void(Scene&)>& prepare)
    : dataDir(MakeTempDir()), content(GameContent::Load(PELKA_CONTENT_DIR)) {
  Log::SetQuiet(true);
  EngineOptions options;
  options.seed = seed;
  options.dataDir = dataDir.string();
  runEngine = std::make_unique<Engine>(options);
  game_scene::Register(*runEngine, content);
  runScene = &runEngine->scenes().LoadSceneNow(game_scene::NAME);
  auto* pilot = runScene->CreateObject("Autopilot").AddComponent<Autopilot>();
  pilot->continuesAllowed = GEM_RESERVE;
  pilot->seed = seed;
  stats = runScene->FindObjectOfType<RunStats>(true);
  TopUpGems();
  // Runs before the first frame, so its changes hold from the start of the warm-up.
  if (prepare) prepare(*runScene);
  for (int i = 0; i < warmUpFrames; ++i) Frame();
}

WarmRun::~WarmRun() {
  // The engine goes first, since its data directory is removed below.
  runEngine.reset();
  std::error_code ec;
  if (!dataDir.empty()) std::filesystem::remove_all(dataDir, ec);
  Log::SetQuiet(false);
}

void WarmRun::TopUpGems() {
  if (WorldVariable* gems = runEngine->worldVariables().Find("Gems")) gems->SetDirect(GEM_RESERVE);
}

// Without a RunStats in the scene, the run counts as unfinished and both counts read 0.
bool WarmRun::finished() const { return stats && stats->finished; }

int WarmRun::crashes() const { return stats ? stats->crashes : 0; }

int WarmRun::segmentsLive() const { return stats ? stats->segmentsLive : 0; }

void WarmRun::Frame() { runEngine->Step(FRAME_DELTA); }
