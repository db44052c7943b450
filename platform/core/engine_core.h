// The engine's core services, which every facility may use (time, random, gestures, coroutines,
// message bus, timers, scenes), and the other facilities by type, provided by the composition root.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/core/coroutine_runner.h"
#include "platform/core/gestures.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

class Component;
class Engine;
class MessageBus;
class Timers;
class SceneManager;

class EngineCore {
 public:
  explicit EngineCore(uint64_t seed);
  virtual ~EngineCore();
  EngineCore(const EngineCore&) = delete;
  EngineCore& operator=(const EngineCore&) = delete;

  // The engine of this process (one at a time).
  static EngineCore& Current();
  static bool HasCurrent();

  Time& time() { return clock; }
  Random& random() { return rng; }
  // Draws that only change the look (flickering lights), apart from the run's own, so a seed plays
  // the same run whatever is on screen.
  Random& lookRandom() { return lookRng; }
  Gestures& gestures() { return gestureQueue; }
  CoroutineRunner& coroutines() { return *coroutineRunner; }
  MessageBus& messageBus() { return *bus; }
  Timers& timers() { return *timerService; }
  SceneManager& scenes() { return *sceneManager; }

  // The engine composed on this core (it names itself), or null: what components reach every frame,
  // found without the lookup by type.
  Engine* composedEngine() const { return composed; }

  // A facility this engine was composed with; Get throws when there is none.
  template <class T>
  T* Find() const {
    size_t id = TypeSlot<T>();
    return id < services.size() ? static_cast<T*>(services[id]) : nullptr;
  }
  template <class T>
  T& Get() const {
    if (T* t = Find<T>()) return *t;
    throw std::logic_error("facility not provided");
  }
  // nullptr withdraws it (a pool that goes away with its scene).
  template <class T>
  void Provide(T* service) {
    size_t id = TypeSlot<T>();
    if (id >= services.size()) services.resize(id + 1, nullptr);
    services[id] = service;
  }

  // A component is going away: its coroutines, timers and bus listeners go with it.
  void OnComponentDestroyed(Component& component);

 protected:
  void Compose(Engine* engine) { composed = engine; }
  // Called by the subclass's destructor before the facilities it owns go.
  void UnloadScenes();
  void ResetCoreServices();

 private:
  static size_t NextTypeSlot();
  template <class T>
  static size_t TypeSlot() {
    static const size_t slot = NextTypeSlot();
    return slot;
  }

  Time clock;
  Random rng;
  Random lookRng;
  Gestures gestureQueue;
  std::vector<void*> services;
  std::unique_ptr<MessageBus> bus;
  std::unique_ptr<Timers> timerService;
  std::unique_ptr<CoroutineRunner> coroutineRunner;
  std::unique_ptr<SceneManager> sceneManager;
  EngineCore* previous = nullptr;
  Engine* composed = nullptr;
};
