// Playing in a window: the Game scene on a real engine, drawn and heard through the frontend.
#pragma once

#include <string>

#include "autopilot/headless_run.h"

struct WindowedRunOptions {
  HeadlessOptions game;  // seed, data dir, content (the autopilot only plays for screenshots)
  std::string screenshotPath;
  int frames = 0;
  bool fullscreen = false;
  // Window size in points; sizeGiven when it was asked for (else the remembered one is used).
  int width = 1280, height = 720;
  bool sizeGiven = false;
};

// Returns the frontend's exit code (frontend::EXIT_NO_DISPLAY when no window could be opened;
// EXIT_FAILED when the session's progress could not be saved at the end). Throws SaveRefusedError
// when the save cannot be used.
int RunWindowedGame(const WindowedRunOptions& options, std::string& error);
