// Checks that the frame services allocate nothing once warmed up. Counts global operator new calls
// while a probe is open; outside a probe the replacement only forwards to malloc.
#include <cstdlib>
#include <memory>
#include <new>

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/message_bus.h"
#include "platform/core/scene.h"
#include "platform/core/timers.h"
#include "platform/engine/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/circle_collider.h"
#include "platform/pool/object_pool.h"
#include "platform/storage/preferences.h"
#include "platform/storage/save_database.h"
#include "platform/storage/world_variable_store.h"
#include "platform/tween/tweens.h"
#include "tests/platform/scoped_temp_dir.h"

namespace {

// Both are per thread, so a probe sees just the allocations of the thread that opened it; work
// done by other threads is not counted.
thread_local bool counting = false;
thread_local long allocations = 0;

void* Allocate(std::size_t size) {
  if (counting) ++allocations;
  // malloc(0) may return null, which would look like running out of memory, so a request for zero
  // bytes asks for one.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

// Counts allocations made while it is open.
class AllocationProbe {
 public:
  // Opening a probe restarts the count, and closing one stops counting altogether, so probes on
  // one thread must not be nested.
  AllocationProbe() {
    allocations = 0;
    counting = true;
  }
  ~AllocationProbe() { counting = false; }
  long Count() const { return allocations; }
};

}  // namespace

// Replacements must be global functions, hence the gap between the two unnamed namespaces. They
// serve the whole program this file is linked into, and since Allocate takes its memory from
// malloc, each delete has to end in free.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// The nothrow forms too (std::stable_sort uses them), so every new meets the matching delete.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  // Allocate reports failure by throwing; letting that leave a noexcept function would end the
  // program, so it becomes the null that nothrow callers test for.
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

enum class Phase { Dawn, Day };
struct Payload {
  int value = 0;
};

struct Listener {
  int heard = 0;
  void On(const Message& m) { heard += m.data.IsEmpty() ? 1 : 2; }
};

void BusFrame(MessageBus& bus, Listener& extra, const Payload& payload) {
  bus.Publish("TimeChanged", nullptr, MessageData::Enum(Phase::Day, "Day"));
  bus.Publish("PowerupDeactivated");
  bus.Publish("GlobalTrick", &payload, MessageData::Pointer(&payload));
  // The 0.02 s delay is longer than the 0.016 s step, so this message is still waiting when its
  // own frame ends and the bus carries delayed messages from frame to frame.
  bus.Publish("DelayedLongerTypeName", nullptr, 3, 0.02f);
  // Adding and removing a listener in the same frame exercises the subscription lists too, and
  // leaves their size as it was.
  bus.Listen("PowerupDeactivated", &extra, &Listener::On);
  bus.StopListening("PowerupDeactivated", &extra, &Listener::On);
  bus.Update(0.016f);
}

// The tests here share one shape: the same frame function runs first as a warm-up, in which
// containers may grow to the size they need, and then again under a probe that must count zero.
// The last expectation shows that the work really happened, since an idle service would also
// allocate nothing.
TEST(SteadyStateAllocationTest, MessageBusPublishAndDeliver) {
  MessageBus bus;
  Listener a, b, extra;
  Payload payload;
  int nested = 0;
  for (const char* type : {"TimeChanged", "PowerupDeactivated", "GlobalTrick", "DelayedLongerTypeName"}) {
    bus.Listen(type, &a, &Listener::On);
    bus.Listen(type, &b, &Listener::On);
  }
  // Publishes from inside a delivery, so the bus takes in a new message while handing out another.
  // `nested` only lends its address as the listener's key.
  bus.Listen("TimeChanged", &nested, [&](const Message&) { bus.Publish("PowerupDeactivated"); });
  for (int i = 0; i < 10; ++i) BusFrame(bus, extra, payload);

  AllocationProbe probe;
  for (int i = 0; i < 200; ++i) BusFrame(bus, extra, payload);
  EXPECT_EQ(probe.Count(), 0);
  EXPECT_GT(a.heard, 0);
}

struct Ticker {
  Timers* timers = nullptr;
  int ticks = 0;
  void Tick() {
    ++ticks;
    // The timer starts itself again from its own callback, so one StartOnce before the warm-up
    // keeps it going for the whole test.
    timers->StartOnce(this, &Ticker::Tick, 0.05f);
  }
  void Every() { ++ticks; }
};

TEST(SteadyStateAllocationTest, TimersStartFireAndCancel) {
  Timers timers;
  Ticker t{&timers};
  int owner = 0;
  auto frame = [&] {
    timers.StartRepeating(&t, &Ticker::Every, 0.03f, 3);
    timers.StartOnce(
        &owner, 1, [&t] { ++t.ticks; }, 0.02f);
    timers.StartOnce(
        &owner, 2, [&t] { ++t.ticks; }, 0.5f);
    // Timer 2 is cancelled in the frame that starts it, long before its 0.5 s are up, so its
    // callback does not run; it is there for the cost of starting and cancelling.
    timers.Cancel(&owner, 2);
    timers.Update(0.016f);
  };
  timers.StartOnce(&t, &Ticker::Tick, 0.05f);
  for (int i = 0; i < 10; ++i) frame();

  AllocationProbe probe;
  for (int i = 0; i < 200; ++i) frame();
  EXPECT_EQ(probe.Count(), 0);
  EXPECT_GT(t.ticks, 0);
}

TEST(SteadyStateAllocationTest, TweensMadeRunAndRecycled) {
  Tweens tweens;
  auto alive = std::make_shared<int>(0);
  LifeToken token = alive;
  float f = 0;
  int counter = 0;
  Vec3 position{}, scale{1, 1, 1};
  Color color{};
  int completes = 0;
  auto frame = [&](int i) {
    // A new batch starts every fourth frame. Four steps of 0.016 s make 0.064 s, longer than a
    // 0.05 s tween, so one batch is over as the next begins and its storage can be used again.
    if (i % 4 == 0) {
      tweens.To([&f] { return f; }, [&f](float v) { f = v; }, 1.0f, 0.05f).SetId("fade").OnComplete([&] {
        ++completes;
      });
      tweens.To([&counter] { return counter; }, [&counter](int v) { counter = v; }, 250, 0.05f).SetLink(token);
      tweens.Punch([&scale] { return scale; }, [&scale](Vec3 v) { scale = v; }, Vec3{0.2f, 0.2f, 0}, 0.05f);
      tweens.To([&color] { return color; }, [&color](Color c) { color = c; }, Color{1, 0, 0, 1}, 0.05f).From();
      tweens.To([&position] { return position; }, [&position](Vec3 v) { position = v; }, Vec3{1, 0, 0}, 0.03f)
          .SetRelative()
          .SetLoops(2, LoopType::Yoyo);
    }
    // Frames divisible by 8 also start a batch, so this kills the "fade" made just above before it
    // has been updated. The fades started at 4, 12, 20 and so on run to the end and raise
    // `completes`.
    if (i % 8 == 0) tweens.Kill("fade");
    tweens.Update(0.016f, 0.016f);
  };
  // 64 is a multiple of 8, so restarting at 0 under the probe continues the rhythm of starts and
  // kills without a jump.
  for (int i = 0; i < 64; ++i) frame(i);

  AllocationProbe probe;
  for (int i = 0; i < 400; ++i) frame(i);
  EXPECT_EQ(probe.Count(), 0);
  EXPECT_GT(completes, 0);
}

struct Blinker : Component {
  int blinks = 0;
  Coroutine Blink() {
    co_await Wait(0.05f);
    ++blinks;
  }
  // Each frame starts another Blink while earlier ones still wait out their 0.05 s, so several are
  // alive at once. A coroutine's frame comes from operator new by default, so a count of zero
  // needs those frames to be reused.
  void Update() override { StartCoroutine(Blink()); }
};

TEST(SteadyStateAllocationTest, CoroutinesStartedEveryFrame) {
  Engine engine;
  engine.scenes().Register("T", [](Scene&) {});
  auto* blinker = engine.scenes().LoadSceneNow("T").CreateObject("b").AddComponent<Blinker>();
  for (int i = 0; i < 30; ++i) engine.Step(0.016f);

  AllocationProbe probe;
  for (int i = 0; i < 200; ++i) engine.Step(0.016f);
  EXPECT_EQ(probe.Count(), 0);
  // 230 frames start about 230 blinks, of which the last few are still waiting; more than 200
  // means that the coroutines resumed and ended.
  EXPECT_GT(blinker->blinks, 200);
}

// Instances a pool has preloaded (woken, started, colliders made once) come and go for nothing, with
// the physics stepping over them.
TEST(SteadyStateAllocationTest, PreloadedPoolInstancesSpawnedAndDespawned) {
  Engine engine;
  engine.scenes().Register("T", [](Scene&) {});
  Scene& scene = engine.scenes().LoadSceneNow("T");
  auto* pool = scene.CreateObject("Pool").AddComponent<ObjectPool>();
  pool->RegisterTemplate("Coin", ObjectPool::RootBuilder([](GameObject& root) {
                           root.AddComponent<CircleCollider>(0.5f)->SetTrigger(true);
                           root.scene().CreateObject("Rim", &root).AddComponent<BoxCollider>(Vec2{1, 0.2f});
                         }));
  pool->Preload("Coin", 3);
  engine.Step(0.016f);

  AllocationProbe probe;
  for (int i = 0; i < 100; ++i) {
    // A plain array, so that the test's own bookkeeping does not allocate under the probe.
    GameObject* coins[3];
    for (int k = 0; k < 3; ++k) coins[k] = pool->Spawn("Coin", {static_cast<float>(i + k), 0, 0});
    engine.Step(0.016f);
    for (GameObject* coin : coins) pool->Despawn(*coin);
  }
  EXPECT_EQ(probe.Count(), 0);
  // Still the three that were preloaded: each round got its coins back from the pool instead of
  // building more.
  EXPECT_EQ(pool->InstanceCount("Coin"), 3);
}

// The commit of what changed in a second of play: counters and a preference (SQLite's own memory is
// not counted here, only the game's).
TEST(SteadyStateAllocationTest, ChangedCountersAndPreferencesCommitted) {
  // Declared before the engine and so destroyed after it: the folder must be there while the
  // engine closes its files.
  ScopedTempDir dir;
  EngineOptions options;
  options.dataDir = dir.Path().string();
  Engine engine(options);
  WorldVariableConfig config;
  config.name = "Coins";
  config.persistence = WorldVariablePersistence::KeepFromPrevious;
  WorldVariable* coins = engine.worldVariables().Add(config);
  engine.worldVariables().Initialise();
  auto second = [&](int i) {
    coins->SetDirect(i);
    engine.preferences().SetInt("m01_ride_g1", i);
    // Odd seconds change one key and even seconds the other, so consecutive commits do not write
    // the same set of preferences. Ten warm-up seconds touch each key five times.
    engine.preferences().SetInt(i % 2 ? "CurrentLevel" : "m01_jump_g1", i);
    ASSERT_TRUE(engine.saveDatabase().Flush());
    // A second of play lies between two commits: time enough for the WAL's checkpoint to finish.
    engine.saveDatabase().WaitForCheckpoint();
  };
  for (int i = 0; i < 10; ++i) second(i);

  AllocationProbe probe;
  // Counting on from 10 gives every commit a value that differs from the last one, so there is
  // something to write; the final second leaves 59.
  for (int i = 10; i < 60; ++i) second(i);
  EXPECT_EQ(probe.Count(), 0);
  EXPECT_EQ(engine.preferences().GetInt("m01_ride_g1"), 59);
}

}  // namespace
