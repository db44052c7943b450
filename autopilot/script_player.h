// Drives the game from a script as a person would, one command a line: "press
// NAME", "type TEXT" (into the focused input field), "back", "wait SECONDS",
// "ride SECONDS", "tap", "swipe up|down|left|right"; a tester's "debug COMMAND",
// "debug set PROPERTY VALUE" and "debug open|close" (the debug panel); "#" starts a comment. The player works frame by
// frame, so the same script runs headless and in a window.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "autopilot/headless_run.h"
#include "platform/core/math.h"

class Engine;

struct ScriptCommand {
  enum class Kind { Press, Type, Back, Wait, Ride, Tap, Swipe, DebugRun, DebugSet, DebugPanel };
  Kind kind = Kind::Wait;
  int line = 0;
  std::string text;  // the line as written, for messages
  std::string name;  // the button, or the text to type
  double seconds = 0;
  Vec2 swipe{};
  int value = 0;      // a debug property's new value
  bool open = false;  // debug open or close
};

class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws ScriptError naming the file and line of a command it does not
// understand.
std::vector<ScriptCommand> ParseScript(const std::filesystem::path& file);
std::vector<ScriptCommand> ParseScriptText(const std::string& text, const std::string& sourceName = "script");

class ScriptPlayer {
 public:
  static constexpr int FAILED_STATUS = 3;
  // Frames after a press, back, tap or swipe for the screens to settle (their
  // animations end).
  static constexpr int SETTLE_FRAMES = 40;
  // How long a press waits for its button to be shown, uncovered and enabled before it fails.
  static constexpr int PRESS_PATIENCE_FRAMES = 120;

  ScriptPlayer(Engine& engine, std::vector<ScriptCommand> commands, const HeadlessOptions& pilot);

  // After every engine frame.
  void AfterFrame();
  bool done() const { return finished || !failure.empty(); }
  bool failed() const { return !failure.empty(); }
  const std::string& failureLine() const { return failure; }
  const std::vector<std::string>& screens() const { return visited; }
  // The last run's summary fields, taken while it was on screen.
  const nlohmann::json& lastRun() const { return runFields; }
  const std::vector<std::string>& dialogs() const { return dialogTitles; }

  // The summary of a scripted session: the run fields plus screen, screens,
  // settings and analytics.
  nlohmann::json Summary() const;

 private:
  void Begin(const ScriptCommand& c);
  bool Continue(const ScriptCommand& c);
  void Fail(const ScriptCommand& c, const std::string& why);
  void Observe();
  std::optional<std::string> CannotPress(const std::string& name) const;
  // Queues the press once the button can take it; false while it waits (or once it has failed).
  bool TryPress(const ScriptCommand& c);

  Engine& engine;
  std::vector<ScriptCommand> commands;
  HeadlessOptions pilot;
  size_t next = 0;
  bool running = false;
  bool settling = false;
  int framesLeft = SETTLE_FRAMES;
  bool pressPending = false;
  int pressWaitLeft = 0;
  double rideUntil = 0;
  bool finished = false;
  std::string failure;
  std::vector<std::string> visited;
  nlohmann::json runFields = nlohmann::json::object();
  std::vector<std::string> dialogTitles;
  int observedDialogs = 0;
};

// A headless session from the main menu through a script; exit status 0, or
// FAILED_STATUS.
struct ScriptRunResult {
  nlohmann::json summary;
  int status = 0;
  std::string failureLine;
};
ScriptRunResult RunScriptHeadless(const HeadlessOptions& options, const std::vector<ScriptCommand>& commands);
