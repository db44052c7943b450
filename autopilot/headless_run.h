// One run of "Game" without a window: the autopilot (or a recorded input file) plays at a fixed 60 Hz
// frame step until the run ends or the time is up, and the run's summary is collected.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "autopilot/autopilot.h"

class Engine;

struct HeadlessOptions {
  uint64_t seed = 1;
  std::string dataDir;  // empty: in memory
  double seconds = 600;
  AutopilotMode mode = AutopilotMode::Play;
  float skill = 0.9f;
  int continues = 0;
  std::string recordFile;
  std::string replayFile;
  std::filesystem::path contentDir;
  // Called after every frame (tests look inside the run through it).
  std::function<void(Engine&)> onFrame;
};

class Scene;

// Puts the autopilot, set up as the options say, into a loaded run scene.
Autopilot& AttachAutopilot(Scene& scene, const HeadlessOptions& options);

class HeadlessRun {
 public:
  // The summary's "save": what became of the session's progress.
  static constexpr const char* SAVED = "saved";
  static constexpr const char* SAVE_FAILED = "failed";        // the last commit could not be made
  static constexpr const char* SAVE_READ_ONLY = "read-only";  // loaded, never written (said at start)
  static constexpr const char* NO_SAVE = "none";              // no save file in use

  // Throws ContentError for bad content, SaveRefusedError when the save cannot be used (another game
  // holds the data directory, or the save is newer), BadInputError for a bad replay file or record path (before the
  // first frame) and std::runtime_error when the record cannot be written.
  static nlohmann::json Run(const HeadlessOptions& options);
  // The run's counters and track life, as the summary carries them.
  static void WriteRunFields(Engine& engine, Scene& scene, nlohmann::json& summary);
  // A short human-readable form of the summary.
  static std::string Describe(const nlohmann::json& summary);
};
