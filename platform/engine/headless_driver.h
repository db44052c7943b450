// Drives the frame loop without a window at a fixed frame delta.
#pragma once

#include <functional>

#include "platform/engine/engine.h"

class HeadlessDriver {
 public:
  static constexpr float DEFAULT_FRAME_DELTA = 1.0f / 60.0f;

  explicit HeadlessDriver(Engine& engine, float frameDelta = DEFAULT_FRAME_DELTA)
      : engine(engine), frameDelta(frameDelta) {}

  // Steps until `stop` says so or `maxFrames` have run; returns the frames run.
  long Run(long maxFrames, const std::function<bool()>& stop = {}) {
    long n = 0;
    while (n < maxFrames) {
      if (stop && stop()) break;
      engine.Step(frameDelta);
      ++n;
    }
    return n;
  }
  void StepFrames(long frames) { Run(frames); }
  float delta() const { return frameDelta; }

 private:
  Engine& engine;
  float frameDelta;
};
