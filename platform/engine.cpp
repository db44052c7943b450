/*
 * Builds the services, runs one frame through them in a fixed order and takes them down again.
 * Step advances the clock first, since the later phases take their deltas from it, then goes
 * through input, fixed steps, updates, destroys, scene loads and storage. Scene code calls back
 * through the hooks at the end, which clear what a component left in the services and reset
 * per-scene state. The current engine is a file-level pointer, and each engine remembers the one
 * before it, so nested engines must be destroyed in reverse order of creation.
 */
#include "platform/engine.h"

#include <algorithm>
#include <stdexcept>

#include "platform/frame_phase_observer.h"
#include "platform/log.h"
#include "platform/message_bus.h"
#include "platform/physics.h"
#include "platform/preferences.h"
#include "platform/save_database.h"
#include "platform/sound_manager.h"
#include "platform/store_package.h"
#include "platform/timers.h"
#include "platform/ui_button.h"
#include "platform/tweens.h"
#include "platform/world_variable_store.h"

namespace {
Engine* currentEngine = nullptr;
}

Engine::Engine(EngineOptions options) : opts(std::move(options)), rng(opts.seed) {
  previous = currentEngine;
  currentEngine = this;
  database = std::make_unique<SaveDatabase>();
  prefs = std::make_unique<Preferences>();
  worldVars = std::make_unique<WorldVariableStore>();
  storePackage = std::make_unique<StorePackage>();
  database->Register(*prefs);
  database->Register(*worldVars);
  database->Register(*storePackage);
  try {
    if (!opts.dataDir.empty()) database->Open(opts.dataDir);
  } catch (...) {
    // The destructor does not run when a constructor throws, so the pointer is put back by hand.
    currentEngine = previous;
    throw;
  }
  bus = std::make_unique<MessageBus>();
  soundManager = std::make_unique<SoundManager>();
  timerService = std::make_unique<Timers>();
  tweenService = std::make_unique<Tweens>();
  physicsWorld = std::make_unique<Physics>();
  coroutineRunner = std::make_unique<CoroutineRunner>(clock);
  sceneManager = std::make_unique<SceneManager>(*this);
  gestureQueue.buttonPressed.Add([this](std::string_view name) { PressButton(name); });
}

void Engine::PressButton(std::string_view name) {
  for (const auto& scene : sceneManager->loadedScenes()) {
    for (const auto& o : scene->objects()) {
      if (o->isDestroyed() || !o->activeInHierarchy() || o->name() != name) continue;
      if (auto* button = o->GetComponent<UiButton>()) {
        // The click may change the object lists being walked, so the search ends with it.
        button->Click();
        return;
      }
    }
  }
}

Engine::~Engine() {
  Shutdown();
  // Scenes go before the services, because OnComponentDestroyed still uses the coroutine runner,
  // the timers and the bus.
  sceneManager.reset();
  coroutineRunner.reset();
  physicsWorld.reset();
  tweenService.reset();
  timerService.reset();
  bus.reset();
  soundManager.reset();
  storePackage.reset();
  worldVars.reset();
  prefs.reset();
  database.reset();
  currentEngine = previous;
}

bool Engine::Shutdown() {
  // A second call, such as the destructor's after an explicit shutdown, returns the first result
  // and repeats nothing.
  if (shutDown) return savedAtShutdown;
  shutDown = true;
  sceneManager->UnloadAll();
  // Closing makes the last, durable commit (waiting a bounded time for a lock) while every participant still lives.
  savedAtShutdown = database->Close();
  return savedAtShutdown;
}

Engine& Engine::Current() {
  if (!currentEngine) throw std::logic_error("no engine");
  return *currentEngine;
}

bool Engine::HasCurrent() { return currentEngine != nullptr; }

template <class F>
void Engine::ForEachScene(F&& f) {
  const auto& list = sceneManager->loadedScenes();
  // Scenes are only added or removed in ProcessPending, so indexing is stable here.
  for (size_t i = 0; i < list.size(); ++i) f(*list[i]);
}

void Engine::RunFixedSteps() {
  fixedAccumulator += clock.deltaTime();
  float step = clock.fixedDeltaTime;
  if (step <= 0) return;
  int steps = 0;
  // With a step of 0.025, a leftover of 0.01 and a frame of 0.05 make 0.06: two steps run and 0.01
  // stays. The small tolerance lets a sum that rounding left just under a full step still count.
  while (fixedAccumulator + 1e-6f >= step && steps < Time::MAX_FIXED_STEPS_PER_FRAME) {
    fixedAccumulator -= step;
    ++steps;
    // From here deltaTime() returns the fixed step to whatever runs in these phases.
    clock.SetInFixedStep(true);
    ForEachScene([](Scene& s) { s.FixedUpdate(); });
    EndPhase(FramePhase::FixedUpdate);
    // The second length is real time: at time scale 0.5, a step of 0.025 lasts 0.05.
    tweenService->Update(step, step / std::max(clock.timeScale(), 1e-6f), UpdateType::Fixed);
    EndPhase(FramePhase::FixedTweens);
    physicsWorld->Step(step);
    EndPhase(FramePhase::Physics);
    physicsWorld->DispatchContacts();
    EndPhase(FramePhase::Contacts);
    clock.SetInFixedStep(false);
  }
  // Never carry a backlog into later frames.
  if (fixedAccumulator > step) fixedAccumulator = step;
  // The tolerance can leave the remainder slightly below zero.
  if (fixedAccumulator < 0) fixedAccumulator = 0;
}

void Engine::EndPhase(FramePhase phase) {
  if (phaseObserver) [[unlikely]]
    phaseObserver->PhaseEnded(phase);
}

void Engine::Step(float unscaledFrameDelta) {
  if (phaseObserver) [[unlikely]]
    phaseObserver->FrameBegan();
  clock.BeginFrame(unscaledFrameDelta);
  soundManager->Update(clock.unscaledDeltaTime());
  gestureQueue.Dispatch(clock.frameCount());
  // Runs after the gestures, so objects a button press has just created are started before the
  // fixed steps.
  ForEachScene([](Scene& s) { s.RunPendingStarts(); });
  EndPhase(FramePhase::Input);
  RunFixedSteps();
  // Again, for objects created during the fixed steps, before their first Update.
  ForEachScene([](Scene& s) { s.RunPendingStarts(); });
  ForEachScene([](Scene& s) { s.Update(); });
  EndPhase(FramePhase::Update);
  // Read outside the fixed steps, so this is the frame's scaled delta.
  float dt = clock.deltaTime();
  coroutineRunner->TickUpdate();
  EndPhase(FramePhase::Coroutines);
  timerService->Update(dt);
  EndPhase(FramePhase::Timers);
  bus->Update(dt);
  EndPhase(FramePhase::MessageBus);
  tweenService->Update(dt, clock.unscaledDeltaTime());
  EndPhase(FramePhase::Tweens);
  ForEachScene([](Scene& s) { s.LateUpdate(); });
  EndPhase(FramePhase::LateUpdate);
  tweenService->Update(dt, clock.unscaledDeltaTime(), UpdateType::Late);
  // The observer hears Tweens twice a frame, once on each side of LateUpdate.
  EndPhase(FramePhase::Tweens);
  coroutineRunner->TickEndOfFrame();
  ForEachScene([](Scene& s) { s.ProcessDestroys(); });
  EndPhase(FramePhase::EndOfFrame);
  if (sceneManager->hasPendingLoads()) {
    // Commits what the old scenes wrote before pending loads are processed.
    Flush();
    sceneManager->ProcessPending();
  }
  EndPhase(FramePhase::SceneLoads);
  // Real time, so storage keeps ticking while the time scale is 0.
  database->Tick(clock.unscaledDeltaTime());
  EndPhase(FramePhase::Storage);
}

void Engine::Flush() {
  if (database) database->Flush();
}

void Engine::SetFocus(bool value) {
  // A repeated loss would otherwise save the paused scale of 0, and regaining focus would leave
  // the game stopped.
  if (value == focused) return;
  focused = value;
  if (!value) {
    scaleBeforeFocusLoss = clock.timeScale();
    clock.SetTimeScale(0);
    Flush();
    return;
  }
  clock.SetTimeScale(scaleBeforeFocusLoss);
}

void Engine::OnComponentDestroyed(Component& component) {
  coroutineRunner->StopAll(&component);
  timerService->CancelAll(&component);
  bus->StopListeningAll(&component);
}

void Engine::BeforeSceneBuilt(LoadSceneMode mode) {
  // Other load modes leave the clock and the world variables as they are.
  if (mode != LoadSceneMode::Single) return;
  // The new scene must not start with fixed time owed by the old one.
  fixedAccumulator = 0;
  clock.MarkLevelLoaded();
  worldVars->ResetForNewScene();
}
