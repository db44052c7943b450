// Game time: the frame's delta, the time scale, the fixed physics step and the clocks the game reads.
#pragma once

#include <cstdint>

class Time {
 public:
  static constexpr float DEFAULT_FIXED_STEP = 0.025f;
  // A stall never makes the game catch up by more than this much game time in one frame.
  static constexpr float MAX_FRAME_DELTA = 0.1f;
  static constexpr int MAX_FIXED_STEPS_PER_FRAME = 4;

  // Delta of the running phase: the fixed step inside a physics step, the frame's delta otherwise.
  float deltaTime() const { return inFixedStep ? fixedDeltaTime : frameDelta; }
  float unscaledDeltaTime() const { return unscaledDelta; }
  float timeScale() const { return scale; }
  void SetTimeScale(float value) { scale = value < 0 ? 0 : value; }
  float fixedDeltaTime = DEFAULT_FIXED_STEP;

  double time() const { return gameTime; }
  double unscaledTime() const { return realTime; }
  double timeSinceLevelLoad() const { return gameTime - levelLoadTime; }
  int64_t frameCount() const { return frames; }
  bool isInFixedStep() const { return inFixedStep; }

  // Frame loop hooks.
  void BeginFrame(float unscaledFrameDelta) {
    unscaledDelta = unscaledFrameDelta;
    float scaled = unscaledFrameDelta * scale;
    frameDelta = scaled > MAX_FRAME_DELTA ? MAX_FRAME_DELTA : scaled;
    gameTime += frameDelta;
    realTime += unscaledFrameDelta;
    ++frames;
  }
  void SetInFixedStep(bool value) { inFixedStep = value; }
  void MarkLevelLoaded() { levelLoadTime = gameTime; }

 private:
  float frameDelta = 0;
  float unscaledDelta = 0;
  float scale = 1;
  double gameTime = 0;
  double realTime = 0;
  double levelLoadTime = 0;
  int64_t frames = 0;
  bool inFixedStep = false;
};
