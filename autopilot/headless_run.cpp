#include "autopilot/headless_run.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <sys/resource.h>

#include "autopilot/bad_input_error.h"
#include "autopilot/map_summary.h"
#include "autopilot/record_writer.h"
#include "autopilot/replay_reader.h"
#include "autopilot/store_summary.h"
#include "common/level_names.h"
#include "missions/mission_summary.h"
#include "missions/mission_system.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/levelmap/level_map_package.h"
#include "platform/storage/save_database.h"
#include "platform/storage/world_variable_store.h"
#include "platform/ui/ui_button.h"
#include "run/continue_screen.h"
#include "run/result_variables.h"
#include "scenes/game_content.h"
#include "scenes/game_scene.h"
#include "scenes/run_progress_keeper.h"
#include "scenes/run_result.h"
#include "scenes/run_stats.h"
#include "scenes/track_life_stats.h"

namespace {

constexpr float FRAME_DELTA = 1.0f / 60.0f;
// Slow motion and pauses stretch a run's frames; past this many per frame of game time it is over.
constexpr double MAX_FRAMES_PER_GAME_FRAME = 8;

// The files a record must never overwrite: the save with its companions, and the replay being read.
std::vector<std::filesystem::path> ProtectedFiles(const HeadlessOptions& o) {
  std::vector<std::filesystem::path> files;
  if (!o.dataDir.empty()) {
    std::filesystem::path save = std::filesystem::path(o.dataDir) / SaveDatabase::FILE_NAME;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) files.push_back(save.string() + suffix);
  }
  if (!o.replayFile.empty()) files.emplace_back(o.replayFile);
  return files;
}

// Every button a replay presses must be one the run scene has, or one of the continue offer's, which
// are made with each offer.
void CheckReplayButtons(const std::string& file, const std::vector<std::pair<std::string, int>>& pressed,
                        Scene& scene) {
  for (const auto& [name, line] : pressed) {
    bool found = name == ContinueScreen::CONTINUE_BUTTON || name == ContinueScreen::DECLINE_BUTTON;
    for (const auto& o : scene.objects()) found = found || (o->name() == name && o->GetComponent<UiButton>());
    if (!found) throw BadInputError(file + ":" + std::to_string(line) + ": no button named " + name);
  }
}

// Closes the save (its last commit included) and says what became of the session's progress.
const char* CloseSave(Engine& engine) {
  SaveDatabase::Mode mode = engine.saveDatabase().GetMode();
  bool kept = engine.Shutdown();
  if (mode == SaveDatabase::Mode::Writable) return kept ? HeadlessRun::SAVED : HeadlessRun::SAVE_FAILED;
  return mode == SaveDatabase::Mode::ReadOnly ? HeadlessRun::SAVE_READ_ONLY : HeadlessRun::NO_SAVE;
}

int VariableValue(Engine& engine, const char* name) {
  WorldVariable* v = engine.worldVariables().Find(name);
  return v ? v->Value() : 0;
}

}  // namespace

Autopilot& AttachAutopilot(Scene& scene, const HeadlessOptions& o) {
  auto* pilot = scene.CreateObject("Autopilot").AddComponent<Autopilot>();
  pilot->mode = o.mode;
  pilot->skill = o.skill;
  pilot->continuesAllowed = o.continues;
  pilot->seed = o.seed;
  return *pilot;
}

nlohmann::json HeadlessRun::Run(const HeadlessOptions& o) {
  GameContent content = GameContent::Load(o.contentDir);
  // Every replay line and the record path are checked before the engine opens the save, and the
  // buttons the replay presses before the first frame, so a bad one changes nothing.
  std::vector<std::pair<std::string, int>> replayButtons;
  std::optional<ReplayReader> replay;
  if (!o.replayFile.empty()) {
    replayButtons = ReplayReader::Validate(o.replayFile);
    replay.emplace(o.replayFile);
  }
  std::optional<RecordWriter> record;
  if (!o.recordFile.empty()) record.emplace(o.recordFile, ProtectedFiles(o));

  EngineOptions eo;
  eo.seed = o.seed;
  eo.dataDir = o.dataDir;
  Engine engine(eo);
  game_scene::Register(engine, content);
  // A run straight from the command line is the endless run, whatever was played last.
  engine.levelMap().SetCurrentLevel(level_names::ENDLESS);
  Scene& scene = engine.scenes().LoadSceneNow(game_scene::NAME);

  if (replay) {
    CheckReplayButtons(o.replayFile, replayButtons, scene);
  } else {
    AttachAutopilot(scene, o);
  }
  if (record) engine.gestures().delivered.Add([&record](int64_t frame, const Gesture& g) { record->Write(frame, g); });
  std::optional<RecordedGesture> pending = replay ? replay->Next() : std::nullopt;

  RunStats* stats = scene.FindObjectOfType<RunStats>(true);
  MissionSystem* missions = scene.FindObjectOfType<MissionSystem>(true);
  int missionStartIndex = -1, missionStartNumber = 0;
  std::string endedBy = "time";
  // Frame cost over the first and the last minute of game time, for soak runs.
  constexpr int MINUTE_FRAMES = 3600;
  double firstMinuteUs = 0;
  int firstMinuteFrames = 0;
  // The last minute's frame times in a ring, so the measuring loop itself allocates nothing.
  std::vector<double> lastMinute(MINUTE_FRAMES, 0.0);
  size_t lastMinuteCount = 0, lastMinuteNext = 0;
  double lastMinuteSum = 0;
  using Clock = std::chrono::steady_clock;
  // Game time stands still while paused: a replay that pauses and never resumes still ends.
  const double maxFrames = o.seconds / FRAME_DELTA * MAX_FRAMES_PER_GAME_FRAME + MINUTE_FRAMES;
  while (engine.time().time() < o.seconds && static_cast<double>(engine.time().frameCount()) < maxFrames) {
    int64_t frame = engine.time().frameCount() + 1;
    while (pending && pending->frame <= frame) {
      engine.gestures().Queue(pending->gesture);
      pending = replay->Next();
    }
    Clock::time_point before = Clock::now();
    engine.Step(FRAME_DELTA);
    if (missions && missionStartIndex < 0) {
      // The mission system loads its level when it starts, in the first frame.
      missionStartIndex = missions->currentIndex();
      missionStartNumber = missions->currentLevelNumber();
    }
    double us = std::chrono::duration<double, std::micro>(Clock::now() - before).count();
    if (firstMinuteFrames < MINUTE_FRAMES) {
      firstMinuteUs += us;
      ++firstMinuteFrames;
    }
    lastMinuteSum += us - lastMinute[lastMinuteNext];
    lastMinute[lastMinuteNext] = us;
    lastMinuteNext = (lastMinuteNext + 1) % lastMinute.size();
    lastMinuteCount = std::min(lastMinuteCount + 1, lastMinute.size());
    if (o.onFrame) o.onFrame(engine);
    if (stats && stats->finished) {
      endedBy = "crash";
      break;
    }
  }
  // Cut off by the time limit: the run ends as a player leaving it from the pause menu would, so what
  // it reached is stored (and paid) before the summary reads it.
  if (endedBy == "time") {
    if (auto* keeper = scene.FindObjectOfType<RunProgressKeeper>(true)) keeper->Leave();
  }
  engine.Flush();
  if (record) record->Finish();
  // The results' figures: played out after a crash, worked out the same way when the time ran out.
  RunResult result;
  if (endedBy == "crash") {
    result.totalScore = VariableValue(engine, ResultVariables::TOTAL_SCORE);
    result.stars = VariableValue(engine, ResultVariables::STARS_EARNED);
  } else {
    result = RunResult::Of(engine.worldVariables(), content.results.starThresholds);
  }

  nlohmann::json s;
  s["seed"] = o.seed;
  s["seconds"] = engine.time().time();
  HeadlessRun::WriteRunFields(engine, scene, s);
  s["totalScore"] = result.totalScore;
  s["starsEarned"] = result.stars;
  s["endedBy"] = endedBy;
  WriteStoreSummary(engine, scene, s);
  s["map"] = MapSummary(engine.levelMap(), content.levels.map, engine.worldVariables());
  if (missions) WriteMissionSummary(*missions, missionStartIndex, missionStartNumber, missions->completedInPlay(), s);
  s["frameUsFirstMinute"] = firstMinuteFrames ? firstMinuteUs / firstMinuteFrames : 0.0;
  s["frameUsLastMinute"] = lastMinuteCount ? lastMinuteSum / static_cast<double>(lastMinuteCount) : 0.0;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  s["peakRssKb"] = usage.ru_maxrss;
  s["save"] = CloseSave(engine);  // last: it unloads the scene
  return s;
}

void HeadlessRun::WriteRunFields(Engine& engine, Scene& scene, nlohmann::json& s) {
  RunStats* stats = scene.FindObjectOfType<RunStats>(true);
  s["distance"] = VariableValue(engine, "Distance");
  s["score"] = VariableValue(engine, "Score");
  s["coinsCollected"] = VariableValue(engine, "CoinsCollected");
  s["highFives"] = VariableValue(engine, "HighFive");
  s["gapsJumped"] = VariableValue(engine, "GapsJumped");
  s["goalsCompleted"] = VariableValue(engine, "GoalsCompleted");
  s["totalScore"] = VariableValue(engine, "TotalScore");
  s["starsEarned"] = VariableValue(engine, "Stars_Earned");
  s["coins"] = VariableValue(engine, "Coins");
  s["gems"] = VariableValue(engine, "Gems");
  s["jumps"] = stats ? stats->jumps : 0;
  s["landings"] = stats ? stats->landings : 0;
  s["tricks"] = stats ? stats->tricks : 0;
  s["combos"] = stats ? stats->combos : 0;
  s["crashes"] = stats ? stats->crashes : 0;
  s["continues"] = stats ? stats->continues : 0;
  s["segmentsSpawned"] = stats ? stats->segmentsSpawned() : 0;
  s["segmentsLive"] = stats ? stats->segmentsLive : 0;
  if (auto* life = scene.FindObjectOfType<TrackLifeStats>(true)) life->WriteJson(s);
}

std::string HeadlessRun::Describe(const nlohmann::json& s) {
  std::ostringstream out;
  out << "Run over (" << s["endedBy"].get<std::string>() << ") after " << s["seconds"].get<double>()
      << " s: " << s["distance"].get<int>() << " m, trick score " << s["score"].get<int>() << ", "
      << s["coinsCollected"].get<int>() << " coins, " << s["jumps"].get<int>() << " jumps, " << s["tricks"].get<int>()
      << " tricks in " << s["combos"].get<int>() << " combos, " << s["crashes"].get<int>() << " crashes, "
      << s["continues"].get<int>() << " continues; total score " << s["totalScore"].get<int>() << ", "
      << s["starsEarned"].get<int>() << " stars (seed " << s["seed"].get<uint64_t>() << ")";
  return out.str();
}
