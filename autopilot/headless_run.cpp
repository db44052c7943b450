#include "autopilot/headless_run.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "missions/mission_summary.h"
#include "missions/mission_system.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/world_variable_store.h"
#include "scenes/game_content.h"
#include "scenes/game_scene.h"
#include "scenes/run_stats.h"
#include "scenes/track_life_stats.h"

namespace {

constexpr float FRAME_DELTA = 1.0f / 60.0f;

struct RecordedGesture {
  int64_t frame = 0;
  Gesture gesture;
};

std::vector<RecordedGesture> ReadRecording(const std::string& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read the replay file " + file);
  std::vector<RecordedGesture> out;
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream s(line);
    RecordedGesture r;
    std::string kind;
    if (!(s >> r.frame >> kind)) throw std::runtime_error(file + ":" + std::to_string(lineNumber) + ": expected a frame and a gesture");
    if (kind == "tap") {
      r.gesture.kind = GestureKind::Tap;
    } else if (kind == "swipe") {
      r.gesture.kind = GestureKind::Swipe;
      if (!(s >> r.gesture.vector.x >> r.gesture.vector.y)) throw std::runtime_error(file + ":" + std::to_string(lineNumber) + ": a swipe needs x and y");
    } else if (kind == "back") {
      r.gesture.kind = GestureKind::Back;
    } else if (kind == "button") {
      std::string name;
      if (!(s >> name) || name.size() >= Gesture::MAX_NAME) throw std::runtime_error(file + ":" + std::to_string(lineNumber) + ": a button needs a name");
      r.gesture.kind = GestureKind::Button;
      std::copy(name.begin(), name.end(), r.gesture.button.begin());
    } else {
      throw std::runtime_error(file + ":" + std::to_string(lineNumber) + ": unknown gesture " + kind);
    }
    out.push_back(r);
  }
  return out;
}

void WriteGesture(std::ofstream& out, int64_t frame, const Gesture& g) {
  switch (g.kind) {
    case GestureKind::Tap: out << frame << " tap\n"; break;
    case GestureKind::Swipe: out << frame << " swipe " << g.vector.x << ' ' << g.vector.y << '\n'; break;
    case GestureKind::Back: out << frame << " back\n"; break;
    case GestureKind::Button: out << frame << " button " << g.buttonName() << '\n'; break;
  }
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
  std::vector<RecordedGesture> replay;
  if (!o.replayFile.empty()) replay = ReadRecording(o.replayFile);

  EngineOptions eo;
  eo.seed = o.seed;
  eo.dataDir = o.dataDir;
  Engine engine(eo);
  game_scene::Register(engine, content);
  Scene& scene = engine.scenes().LoadSceneNow(game_scene::NAME);

  if (replay.empty() && o.replayFile.empty()) AttachAutopilot(scene, o);
  std::ofstream record;
  if (!o.recordFile.empty()) {
    record.open(o.recordFile, std::ios::trunc);
    if (!record) throw std::runtime_error("cannot write the record file " + o.recordFile);
    record << "# pelka input: frame gesture [x y | name]\n";
    engine.gestures().delivered.Add([&record](int64_t frame, const Gesture& g) { WriteGesture(record, frame, g); });
  }

  RunStats* stats = scene.FindObjectOfType<RunStats>(true);
  MissionSystem* missions = scene.FindObjectOfType<MissionSystem>(true);
  int missionStartIndex = -1, missionStartNumber = 0;
  size_t next = 0;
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
  while (engine.time().time() < o.seconds) {
    int64_t frame = engine.time().frameCount() + 1;
    while (next < replay.size() && replay[next].frame <= frame) engine.gestures().Queue(replay[next++].gesture);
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
  engine.Flush();
  if (record.is_open()) record.flush();

  nlohmann::json s;
  s["seed"] = o.seed;
  s["seconds"] = engine.time().time();
  HeadlessRun::WriteRunFields(engine, scene, s);
  s["endedBy"] = endedBy;
  if (missions) WriteMissionSummary(*missions, missionStartIndex, missionStartNumber, missions->completedInPlay(), s);
  s["frameUsFirstMinute"] = firstMinuteFrames ? firstMinuteUs / firstMinuteFrames : 0.0;
  s["frameUsLastMinute"] = lastMinuteCount ? lastMinuteSum / static_cast<double>(lastMinuteCount) : 0.0;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  s["peakRssKb"] = usage.ru_maxrss;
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
  out << "Run over (" << s["endedBy"].get<std::string>() << ") after " << s["seconds"].get<double>() << " s: "
      << s["distance"].get<int>() << " m, trick score " << s["score"].get<int>() << ", " << s["coinsCollected"].get<int>()
      << " coins, " << s["jumps"].get<int>() << " jumps, " << s["tricks"].get<int>() << " tricks in " << s["combos"].get<int>()
      << " combos, " << s["crashes"].get<int>() << " crashes, " << s["continues"].get<int>() << " continues; total score "
      << s["totalScore"].get<int>() << ", " << s["starsEarned"].get<int>() << " stars (seed " << s["seed"].get<uint64_t>() << ")";
  return out.str();
}
