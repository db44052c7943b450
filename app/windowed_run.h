// Playing in a window: the game on a real engine, drawn and heard through the
// frontend. It opens at the title and main menu; a script drives it as a person
// would; a screenshot without a script shows a run played by the autopilot.
#pragma once

#include <string>
#include <vector>

#include "autopilot/headless_run.h"
#include "autopilot/script_player.h"

struct WindowedRunOptions {
  HeadlessOptions game;  // seed, data dir, content (the autopilot only plays for
                         // screenshots and rides)
  std::string screenshotPath;
  int frames = 0;
  bool fullscreen = false;
  // Non-empty: played from the main menu; the window closes when the script
  // ends.
  std::vector<ScriptCommand> script;
  bool hasScript = false;
  // Window size in points; sizeGiven when it was asked for (else the remembered one is used).
  int width = 1280, height = 720;
  bool sizeGiven = false;
};

struct WindowedRunResult {
  int code = 0;  // the frontend's exit code (frontend::EXIT_NO_DISPLAY when no
                 // window could be opened)
  std::string scriptFailure;
};

// Throws SaveRefusedError when the save cannot be used. The code is EXIT_FAILED when the session's
// progress could not be saved at the end.
WindowedRunResult RunWindowedGame(const WindowedRunOptions& options, std::string& error);
