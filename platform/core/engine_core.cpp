/*
 * Builds the core services and makes the newest engine the current one, putting the previous one
 * back on destruction. Scenes are unloaded before the coroutine runner, timers and bus go, because
 * OnComponentDestroyed uses all three. Type slots are numbered from one counter shared by all
 * engines.
 */
#include "platform/core/engine_core.h"

#include "platform/core/message_bus.h"
#include "platform/core/scene_manager.h"
#include "platform/core/timers.h"

namespace {
EngineCore* currentEngine = nullptr;
}

EngineCore::EngineCore(uint64_t seed) : rng(seed), lookRng(~seed) {
  previous = currentEngine;
  currentEngine = this;
  bus = std::make_unique<MessageBus>();
  timerService = std::make_unique<Timers>();
  coroutineRunner = std::make_unique<CoroutineRunner>(clock);
  sceneManager = std::make_unique<SceneManager>(*this);
}

EngineCore::~EngineCore() {
  UnloadScenes();
  ResetCoreServices();
  currentEngine = previous;
}

EngineCore& EngineCore::Current() {
  if (!currentEngine) throw std::logic_error("no engine");
  return *currentEngine;
}

bool EngineCore::HasCurrent() { return currentEngine != nullptr; }

size_t EngineCore::NextTypeSlot() {
  static size_t next = 0;
  return next++;
}

void EngineCore::OnComponentDestroyed(Component& component) {
  coroutineRunner->StopAll(&component);
  timerService->CancelAll(&component);
  bus->StopListeningAll(&component);
}

void EngineCore::UnloadScenes() {
  // Makes a second call harmless: a subclass destructor may unload first, and the base destructor
  // calls this again.
  if (!sceneManager) return;
  sceneManager->UnloadAll();
  sceneManager.reset();
  coroutineRunner.reset();
}

void EngineCore::ResetCoreServices() {
  timerService.reset();
  bus.reset();
}
