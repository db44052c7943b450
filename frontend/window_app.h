// The windowed game: an SDL2 window whose input feeds the engine's gestures, one engine step per
// displayed frame, the scenes drawn and their sound played; also PNG screenshots of a run.
#pragma once

#include <functional>
#include <string>

class Engine;

namespace frontend {

class UiRenderer;

inline constexpr int EXIT_OK = 0;
inline constexpr int EXIT_FAILED = 1;
// No display could be opened; the caller may run headless instead.
inline constexpr int EXIT_NO_DISPLAY = 3;

struct WindowOptions {
  std::string title = "Pelka";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  // Open where the window was last left (size, position, fullscreen) and remember it again through
  // the engine's preferences; screenshots never do.
  bool rememberGeometry = false;
  // width and height were asked for on the command line: they win over the remembered size.
  bool sizeGiven = false;
  bool vsync = true;
  bool audio = true;
  // Non-empty: run `frames` frames at a fixed 1/60 s step, write the last one here as a PNG and stop.
  std::string screenshotPath;
  // Frames to run; 0 runs until the window is closed (a screenshot then takes the first frame).
  int frames = 0;
  // When set and true after a frame, that frame is the last one (a script that has run its course).
  std::function<bool()> finished;
  // Receives a one-line reason when RunWindowed fails (no display, unwritable screenshot).
  std::string* error = nullptr;
};

// Runs until the window closes (or Ctrl+Q / Cmd+Q, which close it the same way) or the frames are
// done. The engine must have its scenes loaded (and the autopilot attached, for screenshots);
// `perFrameHook` runs after every engine step. Screenshots use a window where a display exists and an
// offscreen surface where none does; play without a display returns EXIT_NO_DISPLAY at once. A sound
// manager with no configuration gets the game's bank. Returns EXIT_OK, EXIT_FAILED or EXIT_NO_DISPLAY.
int RunWindowed(Engine& engine, const WindowOptions& options, const std::function<void()>& perFrameHook = {});

#ifdef __EMSCRIPTEN__
// The same play in a browser page: the loop runs on the browser's animation frames, so this returns at
// once; `ended` gets the exit code when play is over. The engine must outlive the loop. Returns what
// draws the interface (where its buttons are), valid until `ended`; nullptr when no window opened.
const UiRenderer* StartInBrowser(Engine& engine, const WindowOptions& options, std::function<void()> perFrameHook,
                                 std::function<void(int)> ended);
#endif

}  // namespace frontend
