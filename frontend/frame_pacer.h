// How often the window draws: at the display's rate while anything moves, and slowly while the game
// is paused or the results stand still, so an idle game keeps a laptop cool.
#pragma once

class Engine;

namespace frontend {

struct PacingInputs {
  bool paused = false;              // game time stands still
  bool resultsShown = false;        // the results screen is up
  bool resultsCounting = false;     // its lines and stars are still coming
  bool interfaceAnimating = false;  // a panel is fading, popping or sliding
};

class FramePacer {
 public:
  static constexpr float IDLE_FPS = 20;

  // What the engine's scenes show this frame.
  static PacingInputs Read(Engine& engine);
  static bool IsIdle(const PacingInputs& in);
  // Seconds a frame should take at least: the display's frame, or the idle one.
  static float FrameSeconds(const PacingInputs& in, int refreshRate);
};

}  // namespace frontend
