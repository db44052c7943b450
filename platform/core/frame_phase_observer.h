// Optional watcher of the frame loop's phases (benchmarks and profiling time them through it).
// The engine calls it only while one is set, so an unwatched frame pays one untaken branch per phase.
#pragma once

#include <cstdint>

// In frame order. Phases of the fixed step repeat once per physics step in the frame.
enum class FramePhase : uint8_t {
  Input,        // sound update, gestures, pending Starts
  FixedUpdate,  // components' FixedUpdate
  FixedTweens,  // tweens updated in the fixed step
  Physics,      // the physics world's step
  Contacts,     // trigger and collision callbacks
  Update,       // pending Starts and components' Update
  Coroutines,
  Timers,
  MessageBus,  // delayed messages
  Tweens,      // normal and late tweens
  LateUpdate,
  EndOfFrame,  // end-of-frame coroutines and deferred destroys
  SceneLoads,
  Storage,  // the save database's tick (a commit at most once a second)
  COUNT
};

class FramePhaseObserver {
 public:
  virtual ~FramePhaseObserver() = default;
  // A frame starts; the next phase to end is its first.
  virtual void FrameBegan() = 0;
  // `phase` has just ended; everything since the previous call belongs to it.
  virtual void PhaseEnded(FramePhase phase) = 0;
};
