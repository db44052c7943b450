// The frame's building blocks one at a time: physics step, spline queries, pool traffic, message
// publishing, world variables, timers, tweens and the save flush. Each reports its heap allocations.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "bench/allocation_counter.h"
#include "bench/phase_timer.h"
#include "bench/warm_run.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/message_bus.h"
#include "platform/core/scene.h"
#include "platform/core/timers.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics.h"
#include "platform/pool/object_pool.h"
#include "platform/spline/spline_computer.h"
#include "platform/spline/spline_follower.h"
#include "platform/storage/preferences.h"
#include "platform/storage/save_database.h"
#include "platform/storage/world_variable_store.h"
#include "platform/tween/tweens.h"
#include "run/jump_controller.h"

namespace {

// Counts the allocations of the benchmark loop and reports them per iteration.
class AllocationsPerIteration {
 public:
  explicit AllocationsPerIteration(benchmark::State& state) : state(state), before(AllocationCounter::Count()) {
    watch.emplace();
  }
  ~AllocationsPerIteration() {
    watch.reset();
    double n = static_cast<double>(state.iterations());
    state.counters["allocs_per_iter"] = n > 0 ? static_cast<double>(AllocationCounter::Count() - before) / n : 0;
  }
  AllocationsPerIteration(const AllocationsPerIteration&) = delete;
  AllocationsPerIteration& operator=(const AllocationsPerIteration&) = delete;

 private:
  benchmark::State& state;
  uint64_t before;
  std::optional<AllocationCounter::Watch> watch;
};

// A short warm-up: the track, the rider and her path exist and the pools are filled.
constexpr int SHORT_WARM_UP = 600;

SplineComputer* RiderPath(WarmRun& run) {
  auto* rider = run.engine().scenes().FindObjectOfType<JumpController>();
  auto* follower = rider ? rider->GetComponent<SplineFollower>() : nullptr;
  return follower ? follower->spline() : nullptr;
}

// One physics step of the run as it plays (the rider riding, segments laid and put away), timed
// alone inside the frames around it.
void BM_PhysicsStep(benchmark::State& state) {
  WarmRun run(1, SHORT_WARM_UP);
  PhaseTimer timer;
  run.engine().phaseObserver = &timer;
  AllocationsPerIteration allocations(state);
  for (auto _ : state) {
    timer.Reset();
    // A 60 Hz frame holds at most one 40 Hz step: play frames until one has stepped.
    do run.Frame();
    while (timer.Nanoseconds(FramePhase::Physics) == 0);
    state.SetIterationTime((timer.Nanoseconds(FramePhase::Physics) + timer.Nanoseconds(FramePhase::Contacts)) / 1e9);
  }
  run.engine().phaseObserver = nullptr;
}
BENCHMARK(BM_PhysicsStep)->UseManualTime()->Iterations(12000)->Unit(benchmark::kMicrosecond);

void BM_SplineProject(benchmark::State& state) {
  WarmRun run(1, SHORT_WARM_UP);
  SplineComputer* path = RiderPath(run);
  if (!path) return state.SkipWithError("the rider has no path");
  std::array<Vec3, 16> points;
  for (size_t i = 0; i < points.size(); ++i) {
    Vec3 p = path->EvaluatePosition(static_cast<double>(i) / static_cast<double>(points.size()));
    points[i] = {p.x + 0.3f, p.y + 1.5f, 0};
  }
  AllocationsPerIteration allocations(state);
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(path->Project(points[i++ % points.size()]));
}
BENCHMARK(BM_SplineProject);

void BM_SplineEvaluate(benchmark::State& state) {
  WarmRun run(1, SHORT_WARM_UP);
  SplineComputer* path = RiderPath(run);
  if (!path) return state.SkipWithError("the rider has no path");
  AllocationsPerIteration allocations(state);
  double percent = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(path->Evaluate(percent));
    percent += 0.0137;
    if (percent > 1) percent -= 1;
  }
}
BENCHMARK(BM_SplineEvaluate);

void BM_SplineTravel(benchmark::State& state) {
  WarmRun run(1, SHORT_WARM_UP);
  SplineComputer* path = RiderPath(run);
  if (!path) return state.SkipWithError("the rider has no path");
  AllocationsPerIteration allocations(state);
  double percent = 0;
  for (auto _ : state) {
    percent = path->Travel(percent, 0.25);
    if (percent >= 1) percent = 0;
    benchmark::DoNotOptimize(percent);
  }
}
BENCHMARK(BM_SplineTravel);

constexpr int SPAWNS_PER_STEP = 8;

// A coin (one of the track's pickups) taken from the pool and put back, a few times per physics step.
void BM_PoolSpawnDespawn(benchmark::State& state) {
  WarmRun run(1, SHORT_WARM_UP);
  ObjectPool* pool = run.engine().objectPool();
  if (!pool) return state.SkipWithError("no pool");
  if (!pool->HasTemplate("Coin")) return state.SkipWithError("no Coin template");
  pool->Preload("Coin", pool->SpawnedCount("Coin") + 1);
  GameObject* warm = pool->Spawn("Coin", {10, 2, 0});
  if (!warm) return state.SkipWithError("the Coin did not spawn");
  pool->Despawn(*warm);
  AllocationsPerIteration allocations(state);
  int sinceStep = 0;
  for (auto _ : state) {
    GameObject* coin = pool->Spawn("Coin", {10, 2, 0});
    if (coin) pool->Despawn(*coin);
    // The physics world settles its created and destroyed bodies in its step, as it does every frame.
    if (++sinceStep == SPAWNS_PER_STEP) {
      state.PauseTiming();
      run.engine().physics().Step(Time::DEFAULT_FIXED_STEP);
      sinceStep = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_PoolSpawnDespawn);

struct CountingListener {
  int heard = 0;
  void OnMessage(const Message& m) { heard += m.data.IsEmpty() ? 1 : 2; }
};

// One message type with `range(0)` listeners, published immediately with an int payload.
void BM_MessagePublish(benchmark::State& state) {
  MessageBus bus;
  std::vector<CountingListener> listeners(static_cast<size_t>(state.range(0)));
  for (auto& l : listeners) bus.Listen("CoinCollected", &l, &CountingListener::OnMessage);
  bus.Listen("SomethingElse", &listeners[0], &CountingListener::OnMessage);
  bus.Publish("CoinCollected", nullptr, 1);
  AllocationsPerIteration allocations(state);
  for (auto _ : state) bus.Publish("CoinCollected", nullptr, 1);
  benchmark::DoNotOptimize(listeners[0].heard);
}
BENCHMARK(BM_MessagePublish)->Arg(1)->Arg(4)->Arg(16);

// A delayed message queued and delivered by the bus's frame update.
void BM_MessagePublishDelayed(benchmark::State& state) {
  MessageBus bus;
  std::vector<CountingListener> listeners(4);
  for (auto& l : listeners) bus.Listen("PowerupDeactivated", &l, &CountingListener::OnMessage);
  bus.Publish("PowerupDeactivated", nullptr, {}, 0.01f);
  bus.Update(0.02f);
  AllocationsPerIteration allocations(state);
  for (auto _ : state) {
    bus.Publish("PowerupDeactivated", nullptr, {}, 0.01f);
    bus.Update(0.02f);
  }
  benchmark::DoNotOptimize(listeners[0].heard);
}
BENCHMARK(BM_MessagePublishDelayed);

struct ValueListener final : WorldVariableListener {
  int last = 0;
  void UpdateValue(int newValue, int) override { last = newValue; }
};

// Setting a persistent counter (as a coin pickup does) with its interface listener attached.
void BM_WorldVariableSet(benchmark::State& state) {
  Engine engine;
  WorldVariableConfig config;
  config.name = "Coins";
  config.persistence = WorldVariablePersistence::KeepFromPrevious;
  WorldVariable* coins = engine.worldVariables().Add(config);
  engine.worldVariables().Initialise();
  ValueListener listener;
  coins->SetListener(&listener);
  AllocationsPerIteration allocations(state);
  int value = 0;
  for (auto _ : state) coins->SetDirect(++value & 0xffff);
  benchmark::DoNotOptimize(listener.last);
  coins->ClearListener();
}
BENCHMARK(BM_WorldVariableSet);

// Looking a counter up by name, ignoring case, the way game code reaches it.
void BM_WorldVariableFindAndSet(benchmark::State& state) {
  Engine engine;
  for (const char* name : {"Coins", "Gems", "Stars", "Score", "Distance", "CoinsCollected"}) {
    WorldVariableConfig config;
    config.name = name;
    engine.worldVariables().Add(config);
  }
  engine.worldVariables().Initialise();
  AllocationsPerIteration allocations(state);
  int value = 0;
  for (auto _ : state) engine.worldVariables().Find("coinscollected")->SetDirect(++value & 0xffff);
}
BENCHMARK(BM_WorldVariableFindAndSet);

struct TimerOwner {
  int fired = 0;
  void Fire() { ++fired; }
};

// Twenty running timers advanced by a frame, one of them restarted every frame.
void BM_TimersUpdate(benchmark::State& state) {
  Timers timers;
  std::vector<TimerOwner> owners(20);
  for (auto& o : owners) timers.StartRepeating(&o, &TimerOwner::Fire, 0.5f, Timers::ENDLESS);
  AllocationsPerIteration allocations(state);
  for (auto _ : state) {
    timers.StartOnce(&owners[0], &TimerOwner::Fire, 0.1f);
    timers.Update(WarmRun::FRAME_DELTA);
  }
}
BENCHMARK(BM_TimersUpdate);

// Sixteen float tweens running, one finishing and one starting every frame.
void BM_TweensUpdate(benchmark::State& state) {
  Tweens tweens;
  std::array<float, 16> values{};
  size_t next = 0;
  auto start = [&] {
    float* v = &values[next++ % values.size()];
    tweens.To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 16 * WarmRun::FRAME_DELTA);
  };
  for (size_t i = 0; i < values.size(); ++i) {
    start();
    tweens.Update(WarmRun::FRAME_DELTA, WarmRun::FRAME_DELTA);
  }
  AllocationsPerIteration allocations(state);
  for (auto _ : state) {
    start();
    tweens.Update(WarmRun::FRAME_DELTA, WarmRun::FRAME_DELTA);
  }
}
BENCHMARK(BM_TweensUpdate);

// The once-a-second commit of the warmed run's save file: a counter and a mission goal's progress changed.
void BM_SaveFlush(benchmark::State& state) {
  WarmRun run(1, SHORT_WARM_UP);
  WorldVariable* coins = run.engine().worldVariables().Find("Coins");
  if (!coins) return state.SkipWithError("no Coins variable");
  int value = coins->Value();
  AllocationsPerIteration allocations(state);
  for (auto _ : state) {
    coins->SetDirect(++value);
    run.engine().preferences().SetInt("BenchGoalProgress", value);
    run.engine().saveDatabase().Flush();
  }
}
BENCHMARK(BM_SaveFlush)->Unit(benchmark::kMicrosecond);

// The same commit while another program holds the file's write lock: it must give up at once (the
// changes stay pending) instead of holding the frame up.
void BM_SaveFlushWhileLocked(benchmark::State& state) {
  WarmRun run(1, SHORT_WARM_UP);
  WorldVariable* coins = run.engine().worldVariables().Find("Coins");
  if (!coins) return state.SkipWithError("no Coins variable");
  sqlite3* other = nullptr;
  sqlite3_open_v2(run.engine().saveDatabase().FilePath().c_str(), &other, SQLITE_OPEN_READWRITE, nullptr);
  if (sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_close(other);
    return state.SkipWithError("cannot hold the lock");
  }
  int value = coins->Value();
  Log::Level level = Log::GetLevel();
  Log::SetLevel(Log::Level::Off);
  for (auto _ : state) {
    coins->SetDirect(++value);
    benchmark::DoNotOptimize(run.engine().saveDatabase().Flush());
  }
  Log::SetLevel(level);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
}
BENCHMARK(BM_SaveFlushWhileLocked)->Unit(benchmark::kMicrosecond);

}  // namespace
