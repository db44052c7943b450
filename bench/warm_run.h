// The run scene "Game" as the headless game plays it (content, save file, autopilot that always
// continues), warmed up into steady state for benchmarks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "scenes/game_content.h"

class Engine;
class RunStats;
class Scene;

class WarmRun {
 public:
  static constexpr float FRAME_DELTA = 1.0f / 60.0f;
  static constexpr int WARM_UP_FRAMES = 4000;

  // Builds the run on a fresh save file in a temporary directory, lets `prepare` adjust the built
  // scene, and plays `warmUpFrames` frames.
  explicit WarmRun(uint64_t seed = 1, int warmUpFrames = WARM_UP_FRAMES,
                   const std::function<void(Scene&)>& prepare = {});
  ~WarmRun();
  WarmRun(const WarmRun&) = delete;
  WarmRun& operator=(const WarmRun&) = delete;

  // One 60 Hz frame.
  void Frame();

  // True once the run has ended (results shown): the frames after it are no longer the ride.
  bool finished() const;
  int crashes() const;
  // The most segments that were alive at once.
  int segmentsLive() const;

  Engine& engine() { return *runEngine; }
  Scene& scene() { return *runScene; }

 private:
  void TopUpGems();

  std::filesystem::path dataDir;
  GameContent content;
  std::unique_ptr<Engine> runEngine;
  Scene* runScene = nullptr;
  RunStats* stats = nullptr;
};
