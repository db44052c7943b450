/*
 * Builds the engine's services, publishes them through the core and advances the game by one frame
 * per Step call. Step sets the clock first, turns gestures into clicks and typed text, catches up
 * in fixed steps, then runs updates, coroutines, timers, messages and tweens before destroys,
 * scene loads and storage. SetFocus pauses by setting the time scale to 0, while sound and storage
 * are fed unscaled time. Shutdown unloads the scenes before it closes the database, and the
 * destructor releases the services after that.
 */
#include "platform/engine/engine.h"

#include <algorithm>
#include <stdexcept>

#include "platform/account/local_account_service.h"
#include "platform/audio/sound_manager.h"
#include "platform/core/frame_phase_observer.h"
#include "platform/core/log.h"
#include "platform/core/message_bus.h"
#include "platform/core/timers.h"
#include "platform/debug/debug_panel.h"
#include "platform/flow/action_task.h"
#include "platform/flow/condition_task.h"
#include "platform/flow/state_action.h"
#include "platform/levelmap/level_map_package.h"
#include "platform/physics/physics.h"
#include "platform/storage/preferences.h"
#include "platform/storage/save_database.h"
#include "platform/storage/world_variable_store.h"
#include "platform/store/local_purchase_service.h"
#include "platform/store/store_package.h"
#include "platform/tween/tweens.h"
#include "platform/ui/input_field.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_graphic_raycaster.h"

Engine::Engine(EngineOptions options) : EngineCore(options.seed), opts(std::move(options)) {
  database = std::make_unique<SaveDatabase>();
  prefs = std::make_unique<Preferences>();
  worldVars = std::make_unique<WorldVariableStore>();
  storePackage = std::make_unique<StorePackage>();
  purchaseService = std::make_unique<LocalPurchaseService>(*storePackage);
  storePackage->SetPurchaseService(purchaseService.get());
  levelMapPackage = std::make_unique<LevelMapPackage>(&scenes());
  // Registration comes before Open, so the database already has its participants when it opens.
  database->Register(*prefs);
  database->Register(*worldVars);
  database->Register(*storePackage);
  database->Register(*purchaseService);
  database->Register(*levelMapPackage);
  if (!opts.dataDir.empty()) database->Open(opts.dataDir);
  soundManager = std::make_unique<SoundManager>();
  tweenService = std::make_unique<Tweens>();
  physicsWorld = std::make_unique<Physics>();
  debug = std::make_unique<DebugPanel>();
  accountService = std::make_unique<LocalAccountService>();
  Provide(this);
  Compose(this);
  Provide(&render);
  Provide(&elementRegistry);
  Provide(database.get());
  Provide(prefs.get());
  Provide(worldVars.get());
  Provide(storePackage.get());
  Provide(purchaseService.get());
  Provide(levelMapPackage.get());
  Provide(soundManager.get());
  Provide(tweenService.get());
  Provide(physicsWorld.get());
  Provide(debug.get());
  Provide<AccountService>(accountService.get());
  // These handlers capture `this`, which stays valid because the engine can be neither copied nor
  // moved.
  scenes().sceneBuilding.Add([this](LoadSceneMode mode) { BeforeSceneBuilt(mode); });
  gestures().buttonPressed.Add([this](std::string_view name) { PressButton(name); });
  gestures().textTyped.Add([this](std::string_view text) { TypeText(text); });
  gestures().textErased.Add([this] {
    if (UiInputField* field = FocusedInputField()) field->Backspace();
  });
}

// Takes the first match in scene order, then object order. A focused field that is disabled or
// inactive is passed over and the search goes on.
UiInputField* Engine::FocusedInputField() {
  for (const auto& scene : scenes().loadedScenes()) {
    for (const auto& o : scene->objects()) {
      if (o->isDestroyed() || !o->activeInHierarchy()) continue;
      auto* field = o->GetComponent<UiInputField>();
      if (field && field->focused && field->enabled()) return field;
    }
  }
  return nullptr;
}

void Engine::TypeText(std::string_view text) {
  UiInputField* field = FocusedInputField();
  if (!field) return;
  size_t start = 0;
  // Runs one index past the end so that the last stretch of plain text is appended too. For
  // "ab\ncd", i = 2 appends "ab" and submits, start becomes 3, and i = 5 appends "cd".
  for (size_t i = 0; i <= text.size(); ++i) {
    // Without the unsigned cast, UTF-8 bytes from 0x80 up would be negative where char is signed
    // and would be dropped as control characters.
    bool control = i < text.size() && static_cast<unsigned char>(text[i]) < 0x20;
    if (i < text.size() && !control) continue;
    if (i > start) field->Append(text.substr(start, i - start));
    if (control && text[i] == '\n') field->Submit();
    start = i + 1;
  }
}

void Engine::PressButton(std::string_view name) {
  for (const auto& scene : scenes().loadedScenes()) {
    for (const auto& o : scene->objects()) {
      if (o->isDestroyed() || !o->activeInHierarchy() || o->name() != name) continue;
      // A button that cannot be reached does not end the search, so a later object with the same
      // name can still take the press.
      if (!UiGraphicRaycaster::Reaches(*o)) continue;
      if (auto* button = o->GetComponent<UiButton>()) {
        button->Click();
        // Leaves both loops right after the click, so one press clicks one button and the lists
        // are not walked on after its handlers have run.
        return;
      }
    }
  }
}

// Shutdown comes first because the closing commit needs the participants alive. The purchase
// service goes before the store package it was built on, and the database goes last.
Engine::~Engine() {
  Shutdown();
  UnloadScenes();
  debug.reset();
  physicsWorld.reset();
  tweenService.reset();
  soundManager.reset();
  purchaseService.reset();
  levelMapPackage.reset();
  storePackage.reset();
  worldVars.reset();
  prefs.reset();
  database.reset();
}

bool Engine::Shutdown() {
  // A repeated call, such as the destructor's after an explicit Shutdown, returns the first result
  // without closing again.
  if (shutDown) return savedAtShutdown;
  shutDown = true;
  // Unloading before Close lets whatever components write during teardown still reach the last
  // commit.
  scenes().UnloadAll();
  // Closing makes the last, durable commit (waiting a bounded time for a lock) while every participant still lives.
  savedAtShutdown = database->Close();
  return savedAtShutdown;
}

AccountService& Engine::account() { return *accountService; }

Engine& Engine::Current() { return EngineCore::Current().Get<Engine>(); }

// A core can be current without an Engine provided on it, so both are checked.
bool Engine::HasCurrent() { return EngineCore::HasCurrent() && EngineCore::Current().Find<Engine>(); }

namespace {

Engine& ComposedOn(const EngineCore& core) {
  if (Engine* engine = core.composedEngine()) return *engine;
  throw std::logic_error("facility not provided");
}

}  // namespace

// The core declares these; the composed engine is what its components reach (through the inline
// owner links: components ask for it hundreds of times a frame).
Engine& Component::engine() const { return ComposedOn(gameObject().scene().core()); }
Engine& GameObject::engine() const { return ComposedOn(scene().core()); }
Engine& Scene::engine() const { return ComposedOn(core()); }
Engine& ActionTask::engine() const { return ComposedOn(core()); }
Engine& ConditionTask::engine() const { return ComposedOn(core()); }
Engine& StateAction::engine() const { return ComposedOn(core()); }

template <class F>
void Engine::ForEachScene(F&& f) {
  const auto& list = scenes().loadedScenes();
  // Scenes are only added or removed in ProcessPending, so indexing is stable here.
  for (size_t i = 0; i < list.size(); ++i) f(*list[i]);
}

// Turns variable frame time into whole fixed steps and carries the remainder over. With a step of
// 0.02 and a frame of 0.05, two steps run and about 0.01 stays for the next frame.
void Engine::RunFixedSteps() {
  fixedAccumulator += time().deltaTime();
  float step = time().fixedDeltaTime;
  if (step <= 0) return;
  int steps = 0;
  // The small tolerance accepts a sum that rounding left just under a step. This can push the
  // accumulator slightly below zero, which the last line of the method corrects.
  while (fixedAccumulator + 1e-6f >= step && steps < Time::MAX_FIXED_STEPS_PER_FRAME) {
    fixedAccumulator -= step;
    ++steps;
    time().SetInFixedStep(true);
    ForEachScene([](Scene& s) { s.FixedUpdate(); });
    EndPhase(FramePhase::FixedUpdate);
    // Converts the step back to unscaled time: 0.02 at a time scale of 0.5 gives 0.04. The floor
    // avoids dividing by zero when the scale is 0, which a FixedUpdate may have set just before.
    tweenService->Update(step, step / std::max(time().timeScale(), 1e-6f), UpdateType::Fixed);
    EndPhase(FramePhase::FixedTweens);
    physicsWorld->Step(step);
    EndPhase(FramePhase::Physics);
    physicsWorld->DispatchContacts();
    EndPhase(FramePhase::Contacts);
    time().SetInFixedStep(false);
  }
  // Never carry a backlog into later frames.
  if (fixedAccumulator > step) fixedAccumulator = step;
  if (fixedAccumulator < 0) fixedAccumulator = 0;
}

void Engine::EndPhase(FramePhase phase) {
  if (phaseObserver) [[unlikely]]
    phaseObserver->PhaseEnded(phase);
}

void Engine::Step(float unscaledFrameDelta) {
  if (phaseObserver) [[unlikely]]
    phaseObserver->FrameBegan();
  // Must precede the rest of the frame, which reads its deltas and frame count from this clock.
  time().BeginFrame(unscaledFrameDelta);
  soundManager->Update(time().unscaledDeltaTime());
  gestures().Dispatch(time().frameCount());
  // Objects created by input handlers get their start before the first fixed step of this frame.
  ForEachScene([](Scene& s) { s.RunPendingStarts(); });
  EndPhase(FramePhase::Input);
  RunFixedSteps();
  // Runs again for objects created during the fixed steps, so that they are started before Update.
  ForEachScene([](Scene& s) { s.RunPendingStarts(); });
  ForEachScene([](Scene& s) { s.Update(); });
  EndPhase(FramePhase::Update);
  float dt = time().deltaTime();
  coroutines().TickUpdate();
  EndPhase(FramePhase::Coroutines);
  timers().Update(dt);
  EndPhase(FramePhase::Timers);
  messageBus().Update(dt);
  EndPhase(FramePhase::MessageBus);
  tweenService->Update(dt, time().unscaledDeltaTime());
  EndPhase(FramePhase::Tweens);
  ForEachScene([](Scene& s) { s.LateUpdate(); });
  EndPhase(FramePhase::LateUpdate);
  tweenService->Update(dt, time().unscaledDeltaTime(), UpdateType::Late);
  // Tweens ends twice per frame, once for the normal pass and once for the late one, so an
  // observer keeping a total per phase has to add them.
  EndPhase(FramePhase::Tweens);
  coroutines().TickEndOfFrame();
  ForEachScene([](Scene& s) { s.ProcessDestroys(); });
  EndPhase(FramePhase::EndOfFrame);
  if (scenes().hasPendingLoads()) {
    // Commits what the outgoing scenes have written before any scene is replaced.
    Flush();
    scenes().ProcessPending();
  }
  EndPhase(FramePhase::SceneLoads);
  // Unscaled time keeps the storage clock going while the game is paused.
  database->Tick(time().unscaledDeltaTime());
  EndPhase(FramePhase::Storage);
}

void Engine::Flush() {
  if (database) database->Flush();
}

void Engine::SetFocus(bool value) {
  // A second focus loss must not get past this check: it would save the paused scale of 0, and
  // regaining focus would leave the game stopped.
  if (value == focused) return;
  focused = value;
  if (!value) {
    // Saved before `suspending` is raised, so a listener that calls SetResumeTimeScale is not
    // overwritten.
    scaleBeforeFocusLoss = time().timeScale();
    time().SetTimeScale(0);
    // Raised before Flush so that what listeners write is part of this commit.
    suspending.Invoke();
    Flush();
    return;
  }
  time().SetTimeScale(scaleBeforeFocusLoss);
}

void Engine::Quit() {
  suspending.Invoke();
  Flush();
}

void Engine::BeforeSceneBuilt(LoadSceneMode mode) {
  // Other load modes keep the running scenes, so their fixed-step remainder and world variables
  // must survive.
  if (mode != LoadSceneMode::Single) return;
  fixedAccumulator = 0;
  time().MarkLevelLoaded();
  worldVars->ResetForNewScene();
}
