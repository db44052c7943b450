// The whole steady-state frame of the run scene, and how its time divides between the frame's phases.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"
#include "bench/bare_world.h"
#include "bench/phase_timer.h"
#include "bench/warm_run.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics.h"

namespace {

constexpr double REAL_TIME_FRAME_US = 1e6 / 60.0;
// Five minutes of play after the warm-up: long enough to cover every kind of segment, short enough that
// each seed's measured stretch stays a ride (see the crashes counter).
constexpr benchmark::IterationCount MEASURED_FRAMES = 18000;

void CheckStillRiding(benchmark::State& state, const WarmRun& run) {
  if (run.finished()) state.SkipWithError("the run ended while being measured");
}

void BM_RunFrame(benchmark::State& state) {
  WarmRun run(static_cast<uint64_t>(state.range(0)));
  int crashesBefore = run.crashes();
  uint64_t allocationsBefore = AllocationCounter::Count();
  auto started = std::chrono::steady_clock::now();
  {
    AllocationCounter::Watch watch;
    for (auto _ : state) run.Frame();
  }
  double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started).count();
  uint64_t allocations = AllocationCounter::Count() - allocationsBefore;
  CheckStillRiding(state, run);
  double frames = static_cast<double>(state.iterations());
  state.counters["frame_us"] = us / frames;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
  state.counters["x_real_time"] = REAL_TIME_FRAME_US * frames / us;
  state.counters["crashes"] = run.crashes() - crashesBefore;
}
BENCHMARK(BM_RunFrame)->Arg(1)->Arg(2)->Arg(3)->Iterations(MEASURED_FRAMES)->Unit(benchmark::kMicrosecond);

// The same frames timed phase by phase (the phase clock adds a little to every frame).
void BM_RunFramePhases(benchmark::State& state) {
  WarmRun run(static_cast<uint64_t>(state.range(0)));
  PhaseTimer timer;
  run.engine().phaseObserver = &timer;
  for (auto _ : state) run.Frame();
  run.engine().phaseObserver = nullptr;
  CheckStillRiding(state, run);
  double frames = static_cast<double>(state.iterations());
  auto us = [&](std::initializer_list<FramePhase> phases) {
    double ns = 0;
    for (FramePhase p : phases) ns += timer.Nanoseconds(p);
    return ns / 1000.0 / frames;
  };
  state.counters["physics_us"] = us({FramePhase::Physics, FramePhase::Contacts});
  state.counters["components_us"] = us({FramePhase::FixedUpdate, FramePhase::Update, FramePhase::LateUpdate});
  state.counters["bus_us"] = us({FramePhase::MessageBus});
  state.counters["timers_us"] = us({FramePhase::Timers});
  state.counters["tweens_us"] = us({FramePhase::Tweens, FramePhase::FixedTweens});
  state.counters["storage_us"] = us({FramePhase::Storage});
  state.counters["other_us"] =
      us({FramePhase::Input, FramePhase::Coroutines, FramePhase::EndOfFrame, FramePhase::SceneLoads});
}
BENCHMARK(BM_RunFramePhases)->Arg(1)->Arg(2)->Arg(3)->Iterations(MEASURED_FRAMES)->Unit(benchmark::kMicrosecond);

// Notes the game's bodies after each of its physics steps, for the bare worlds to replay.
class StepRecorder final : public FramePhaseObserver {
 public:
  StepRecorder(std::initializer_list<BareWorld*> bares, const Physics& physics) : bares(bares), physics(physics) {}
  void FrameBegan() override {}
  void PhaseEnded(FramePhase phase) override {
    if (phase != FramePhase::Physics) return;
    for (BareWorld* bare : bares) bare->Record(physics.box2d());
  }

 private:
  std::vector<BareWorld*> bares;
  const Physics& physics;
};

// Microseconds of one bare step: as many as the recording holds, at least a few thousand, timed alone.
double BareStepUs(BareWorld& bare) {
  size_t steps = std::max<size_t>(bare.recordedSteps(), 4000);
  auto started = std::chrono::steady_clock::now();
  for (size_t i = 0; i < steps; ++i) bare.Step();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started).count() /
         static_cast<double>(steps);
}

// The game's frame beside Box2D alone doing its world's work: the steady-state world rebuilt bare,
// its movers replayed as the game moved them, stepped as often per frame as the game steps. The
// reference holds the rider's sensors as the plain moving bodies Box2D would need for them;
// frame_per_bare_as_built compares with the world exactly as the game runs it (probes left out).
void BM_FramePerBare(benchmark::State& state) {
  constexpr int RECORDED_FRAMES = 1200;
  WarmRun run(static_cast<uint64_t>(state.range(0)));
  BareWorld bare(run.engine().physics(), true);
  BareWorld asBuilt(run.engine().physics(), false);
  StepRecorder recorder({&bare, &asBuilt}, run.engine().physics());
  run.engine().phaseObserver = &recorder;
  for (int i = 0; i < RECORDED_FRAMES; ++i) run.Frame();
  run.engine().phaseObserver = nullptr;
  double stepsPerFrame = static_cast<double>(bare.recordedSteps()) / RECORDED_FRAMES;

  PhaseTimer phases;
  run.engine().phaseObserver = &phases;
  double frameUs = 0;
  for (auto _ : state) {
    auto started = std::chrono::steady_clock::now();
    run.Frame();
    frameUs += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started).count();
  }
  run.engine().phaseObserver = nullptr;
  CheckStillRiding(state, run);
  double frames = static_cast<double>(state.iterations());
  frameUs /= frames;
  double physicsUs =
      (phases.Nanoseconds(FramePhase::Physics) + phases.Nanoseconds(FramePhase::Contacts)) / 1000.0 / frames;

  double bareStepUs = BareStepUs(bare);
  double barePerFrameUs = bareStepUs * stepsPerFrame;
  double asBuiltPerFrameUs = BareStepUs(asBuilt) * stepsPerFrame;

  state.counters["frame_us"] = frameUs;
  state.counters["bare_step_us"] = bareStepUs;
  state.counters["steps_per_frame"] = stepsPerFrame;
  state.counters["frame_per_bare"] = frameUs / barePerFrameUs;
  state.counters["physics_per_bare"] = physicsUs / barePerFrameUs;
  state.counters["frame_per_bare_as_built"] = frameUs / asBuiltPerFrameUs;
  state.counters["bodies"] = static_cast<double>(bare.bodyCount());
  state.counters["fixtures"] = static_cast<double>(bare.fixtureCount());
  state.counters["proxies"] = static_cast<double>(bare.proxyCount());
}
BENCHMARK(BM_FramePerBare)->Arg(1)->Arg(2)->Arg(3)->Iterations(MEASURED_FRAMES)->Unit(benchmark::kMicrosecond);

}  // namespace
