// The engine: its few services and the frame loop that drives every loaded scene.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/coroutine_runner.h"
#include "platform/core/engine_core.h"
#include "platform/core/event.h"
#include "platform/core/gestures.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/ui/ui_element.h"
#include "platform/view/render_settings.h"

class Tweens;
class Physics;
class ObjectPool;
class SaveDatabase;
class Preferences;
class WorldVariableStore;
class StorePackage;
class LevelMapPackage;
class LocalPurchaseService;
class SoundManager;
class DebugPanel;
class AccountService;
class LocalAccountService;
class FramePhaseObserver;
class UiInputField;
enum class FramePhase : uint8_t;

struct EngineOptions {
  uint64_t seed = 1;
  // Where the save database lives; empty keeps everything in memory (tests).
  std::string dataDir;
};

class Engine : public EngineCore {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this process (one at a time); components reach it through their object.
  static Engine& Current();
  static bool HasCurrent();

  RenderSettings& renderSettings() { return render; }
  Tweens& tweens() { return *tweenService; }
  Physics& physics() { return *physicsWorld; }
  SaveDatabase& saveDatabase() { return *database; }
  Preferences& preferences() { return *prefs; }
  WorldVariableStore& worldVariables() { return *worldVars; }
  StorePackage& store() { return *storePackage; }
  LevelMapPackage& levelMap() { return *levelMapPackage; }
  // The in-app purchase service behind the store (a local stand-in).
  LocalPurchaseService& purchases() { return *purchaseService; }
  SoundManager& sound() { return *soundManager; }
  // The testers' overlay and the options object registered with it.
  DebugPanel& debugPanel() { return *debug; }
  // The account service client (a local stand-in).
  AccountService& account();
  UiElementRegistry& uiElements() { return elementRegistry; }
  const EngineOptions& options() const { return opts; }

  // The run scene's pool, while it lives.
  ObjectPool* objectPool() const { return Find<ObjectPool>(); }
  // When set, told as each phase of Step() ends (benchmarks time the phases through it).
  FramePhaseObserver* phaseObserver = nullptr;
  // Raised before the commit when the game may not come back (focus loss, quit; a phone may kill a
  // backgrounded app): whatever holds progress only in memory writes it now.
  Event<> suspending;

  // One frame: input, fixed steps, Update, coroutines and timers, LateUpdate, destroys, scene
  // loads, storage flush.
  void Step(float unscaledFrameDelta);
  // Commits everything written so far (pause, focus loss, scene change), without waiting for a lock.
  void Flush();
  // Unloads the scenes and closes the save with its last commit (done by the destructor if not before).
  // False when progress that should have been saved could not be written.
  bool Shutdown();
  // Losing focus pauses the game and saves; regaining it resumes.
  void SetFocus(bool focused);
  // The game is being closed (window closed, quit key, the last frame of a timed session): `suspending`,
  // then everything is committed.
  void Quit();
  bool hasFocus() const { return focused; }
  // What regaining focus restores: a pause taken while away keeps the game stopped on return.
  void SetResumeTimeScale(float scale) { scaleBeforeFocusLoss = scale; }
  // The game asked to end (its quit button); the loop that drives the engine stops.
  void RequestQuit() { quitAsked = true; }
  bool quitRequested() const { return quitAsked; }

  // Clicks the active button whose object has this name (input from people and the autopilot).
  void PressButton(std::string_view name);
  // The active input field that has the focus, if any: typed text goes there.
  UiInputField* FocusedInputField();
  // Appends to the focused field; a line break submits it and other control characters are dropped.
  void TypeText(std::string_view text);

 private:
  void RunFixedSteps();
  void EndPhase(FramePhase phase);
  template <class F>
  void ForEachScene(F&& f);

  EngineOptions opts;
  void BeforeSceneBuilt(LoadSceneMode mode);

  RenderSettings render;
  UiElementRegistry elementRegistry;
  std::unique_ptr<SaveDatabase> database;
  std::unique_ptr<Preferences> prefs;
  std::unique_ptr<WorldVariableStore> worldVars;
  std::unique_ptr<StorePackage> storePackage;
  std::unique_ptr<LevelMapPackage> levelMapPackage;
  std::unique_ptr<LocalPurchaseService> purchaseService;
  std::unique_ptr<SoundManager> soundManager;
  std::unique_ptr<DebugPanel> debug;
  std::unique_ptr<LocalAccountService> accountService;
  std::unique_ptr<Tweens> tweenService;
  std::unique_ptr<Physics> physicsWorld;
  float fixedAccumulator = 0;
  float scaleBeforeFocusLoss = 1;
  bool focused = true;
  bool shutDown = false;
  bool savedAtShutdown = true;
  bool quitAsked = false;
};
