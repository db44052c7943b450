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
  int width = 1280;
  int height = 720;
};

struct WindowedRunResult {
  int code = 0;  // the frontend's exit code (frontend::EXIT_NO_DISPLAY when no
                 // window could be opened)
  std::string scriptFailure;
};

WindowedRunResult RunWindowedGame(const WindowedRunOptions& options, std::string& error);
