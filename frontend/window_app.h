// The windowed game: opens an SDL2 window (resizable, high-DPI aware, F11 for fullscreen), feeds the
// window's input to the engine's gestures, steps the engine once per displayed frame, draws the
// loaded scenes and plays their sound. Also renders a fixed number of frames to a PNG (screenshots),
// in a window where a display exists and offscreen where none does.
#pragma once

#include <functional>
#include <string>

class Engine;

namespace frontend {

inline constexpr int EXIT_OK = 0;
inline constexpr int EXIT_FAILED = 1;
// No display could be opened; the caller may run headless instead.
inline constexpr int EXIT_NO_DISPLAY = 3;

struct WindowOptions {
  std::string title = "Pelka";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  bool audio = true;
  // Non-empty: run `frames` frames at a fixed 1/60 s step, write the last one here as a PNG and stop.
  std::string screenshotPath;
  // Frames to run; 0 runs until the window is closed.
  int frames = 0;
  // Receives a one-line reason when RunWindowed fails (no display, unwritable screenshot).
  std::string* error = nullptr;
};

// Runs until the window closes or the frames are done. The engine must have its scenes loaded (and
// the autopilot attached, for screenshots); `perFrameHook` runs after every engine step.
// Returns EXIT_OK, EXIT_FAILED or EXIT_NO_DISPLAY.
int RunWindowed(Engine& engine, const WindowOptions& options, const std::function<void()>& perFrameHook = {});

}  // namespace frontend
