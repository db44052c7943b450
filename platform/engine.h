// The engine: its few services and the frame loop that drives every loaded scene.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/coroutine_runner.h"
#include "platform/gestures.h"
#include "platform/random.h"
#include "platform/render_settings.h"
#include "platform/scene_manager.h"
#include "platform/time.h"
#include "platform/ui_element.h"

class MessageBus;
class Timers;
class Tweens;
class Physics;
class ObjectPool;
class SaveDatabase;
class Preferences;
class WorldVariableStore;
class StorePackage;
class SoundManager;
class FramePhaseObserver;
enum class FramePhase : uint8_t;

struct EngineOptions {
  uint64_t seed = 1;
  // Where the save database lives; empty keeps everything in memory (tests).
  std::string dataDir;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this process (one at a time); components reach it through their object.
  static Engine& Current();
  static bool HasCurrent();

  Time& time() { return clock; }
  Random& random() { return rng; }
  SceneManager& scenes() { return *sceneManager; }
  CoroutineRunner& coroutines() { return *coroutineRunner; }
  Gestures& gestures() { return gestureQueue; }
  RenderSettings& renderSettings() { return render; }
  MessageBus& messageBus() { return *bus; }
  Timers& timers() { return *timerService; }
  Tweens& tweens() { return *tweenService; }
  Physics& physics() { return *physicsWorld; }
  SaveDatabase& saveDatabase() { return *database; }
  Preferences& preferences() { return *prefs; }
  WorldVariableStore& worldVariables() { return *worldVars; }
  StorePackage& store() { return *storePackage; }
  SoundManager& sound() { return *soundManager; }
  UiElementRegistry& uiElements() { return elementRegistry; }
  const EngineOptions& options() const { return opts; }

  // The run scene's pool registers itself here while it lives.
  ObjectPool* objectPool = nullptr;
  // When set, told as each phase of Step() ends (benchmarks time the phases through it).
  FramePhaseObserver* phaseObserver = nullptr;

  // One frame: input, fixed steps, Update, coroutines and timers, LateUpdate, destroys, scene
  // loads, storage flush.
  void Step(float unscaledFrameDelta);
  // Commits everything written so far (explicit save, pause, focus loss, quit).
  void Flush();
  // Losing focus pauses the game and saves; regaining it resumes.
  void SetFocus(bool focused);
  bool hasFocus() const { return focused; }
  // What regaining focus restores: a pause taken while away keeps the game stopped on return.
  void SetResumeTimeScale(float scale) { scaleBeforeFocusLoss = scale; }
  // The game asked to end (its quit button); the loop that drives the engine stops.
  void RequestQuit() { quitAsked = true; }
  bool quitRequested() const { return quitAsked; }

  // Hooks for the scene code.
  void OnComponentDestroyed(Component& component);
  // Clicks the active button whose object has this name (input from people and the autopilot).
  void PressButton(std::string_view name);
  void BeforeSceneBuilt(LoadSceneMode mode);

 private:
  void RunFixedSteps();
  void EndPhase(FramePhase phase);
  template <class F>
  void ForEachScene(F&& f);

  EngineOptions opts;
  Time clock;
  Random rng;
  Gestures gestureQueue;
  RenderSettings render;
  UiElementRegistry elementRegistry;
  std::unique_ptr<SaveDatabase> database;
  std::unique_ptr<Preferences> prefs;
  std::unique_ptr<WorldVariableStore> worldVars;
  std::unique_ptr<StorePackage> storePackage;
  std::unique_ptr<SoundManager> soundManager;
  std::unique_ptr<MessageBus> bus;
  std::unique_ptr<Timers> timerService;
  std::unique_ptr<Tweens> tweenService;
  std::unique_ptr<Physics> physicsWorld;
  std::unique_ptr<CoroutineRunner> coroutineRunner;
  std::unique_ptr<SceneManager> sceneManager;
  float fixedAccumulator = 0;
  float scaleBeforeFocusLoss = 1;
  bool focused = true;
  bool quitAsked = false;
  Engine* previous = nullptr;
};
