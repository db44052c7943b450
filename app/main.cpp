// The pelka executable: parses the command line and runs the game in a window or headless.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/flag_checks.h"
#include "app/windowed_run.h"
#include "autopilot/bad_input_error.h"
#include "autopilot/headless_run.h"
#include "autopilot/save_transfer.h"
#include "autopilot/script_player.h"
#include "frontend/window_app.h"
#include "frontend/window_geometry.h"
#include "platform/core/content.h"
#include "platform/core/log.h"
#include "platform/storage/save_database.h"
#include "shop/profile_save_data.h"

namespace {

// The save folder's name under the user's data directory, and the log file kept in it.
constexpr const char* APP_NAME = "pelka";
constexpr const char* LOG_FILE = "pelka.log";
constexpr std::size_t LOG_FILE_BYTES = 1024 * 1024;
constexpr std::size_t LOG_FILES_KEPT = 2;
// A week of game time, a day of frames at 60 Hz: far past any real run, well inside the types.
constexpr double MAX_SECONDS = 604800;
// 60 frames times 86,400 seconds is 5,184,000, which also fits the int that holds --frames.
constexpr std::uint64_t MAX_FRAMES = 5184000;
constexpr std::uint64_t MAX_CONTINUES = 1000;

// What the command line sets. The window, script and save-transfer flags stay here, while run
// holds what a headless run needs and what RunWindow hands on as its game options. main completes
// run's content directory, mode, seed and data directory after parsing.
struct LaunchOptions {
  bool headless = false;
  bool verbose = false;
  bool json = false;
  bool fullscreen = false;
  std::string window;
  std::string autopilot = "play";
  std::string screenshot;
  std::string exportSave;
  std::string importSave;
  int frames = 0;
  std::string script;
  HeadlessOptions run;
};

std::vector<ScriptCommand> ReadScript(const LaunchOptions& o) {
  return o.script.empty() ? std::vector<ScriptCommand>{} : ParseScript(o.script);
}

void PrintSummary(const LaunchOptions& o, const nlohmann::json& summary) {
  if (o.json)
    std::cout << summary.dump() << std::endl;
  else if (o.script.empty())
    std::cout << HeadlessRun::Describe(summary) << std::endl;
  else
    std::cout << "Script over on screen " << summary["screen"].get<std::string>() << " after "
              << summary["screens"].dump() << std::endl;
}

// Without a script the status depends on the save alone: 1 when it failed, else 0. With one, the
// status of the script's run is returned.
int RunHeadless(const LaunchOptions& o) {
  if (o.script.empty()) {
    nlohmann::json summary = HeadlessRun::Run(o.run);
    PrintSummary(o, summary);
    // The log has said what could not be saved; the status tells scripts.
    return summary["save"] == HeadlessRun::SAVE_FAILED ? 1 : 0;
  }
  ScriptRunResult r = RunScriptHeadless(o.run, ReadScript(o));
  PrintSummary(o, r.summary);
  // Goes to stderr to keep it out of the summary on stdout, which --json callers parse.
  if (!r.failureLine.empty()) std::fprintf(stderr, "pelka: %s\n", r.failureLine.c_str());
  return r.status;
}

// Copies the options into WindowedRunOptions, runs the game and turns the outcome into an exit
// status. A script failure outranks the window's code, and a missing display falls back to the
// headless run.
int RunWindow(const LaunchOptions& o) {
  WindowedRunOptions w;
  w.game = o.run;
  w.screenshotPath = o.screenshot;
  w.frames = o.frames;
  w.fullscreen = o.fullscreen;
  w.script = ReadScript(o);
  // Kept apart from the command list, so a script without commands would still count as a script
  // run.
  w.hasScript = !o.script.empty();
  // Without a parsed size the default width and height stay and sizeGiven is left alone, which
  // lets the remembered size apply.
  if (auto size = frontend::WindowGeometry::ParseSize(o.window)) {
    w.width = size->width;
    w.height = size->height;
    w.sizeGiven = true;
  }
  std::string error;
  WindowedRunResult result = RunWindowedGame(w, error);
  int code = result.code;
  if (!result.scriptFailure.empty()) {
    std::fprintf(stderr, "pelka: %s\n", result.scriptFailure.c_str());
    return ScriptPlayer::FAILED_STATUS;
  }
  // A headless run cannot produce a screenshot, so that case keeps its exit code. RunWindowedGame
  // has already destroyed its engine here, so RunHeadless can start a new one on the same data
  // directory.
  if (code == frontend::EXIT_NO_DISPLAY && o.screenshot.empty()) {
    std::fprintf(stderr, "pelka: %s; the autopilot plays headless instead\n", error.c_str());
    return RunHeadless(o);
  }
  if (code != frontend::EXIT_OK && !error.empty()) std::fprintf(stderr, "pelka: %s\n", error.c_str());
  return code;
}

void OpenLogFile(const std::filesystem::path& dataDir) {
  // The error_code overload does not throw when creation fails; main calls this outside its try
  // block, where a filesystem_error would end the program.
  std::error_code ignored;
  std::filesystem::create_directories(dataDir, ignored);
  Log::OpenFile(dataDir / LOG_FILE, LOG_FILE_BYTES, LOG_FILES_KEPT);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Pelka - a side-view runner. Tap to jump, swipe in the air for tricks."};
  LaunchOptions o;
  o.run.contentDir = PELKA_CONTENT_DIR;
  // The option is bound to this string and copied into run after parsing; unless --content-dir is
  // given it keeps the built-in path.
  std::string contentDir = o.run.contentDir.string();
  app.add_flag("--headless", o.headless, "Run without a window, played by the autopilot at a fixed 60 Hz step");
  app.add_option("--seed", o.run.seed, "Seed of the run's random generator (repeatable runs)")
      ->check(flag_checks::Whole(0, UINT64_MAX));
  app.add_option("--data-dir", o.run.dataDir, "Directory of the save database (default: $XDG_DATA_HOME/pelka)")
      ->check(flag_checks::NonEmpty());
  app.add_option("--seconds", o.run.seconds, "Stop a headless run after this much game time")
      ->check(flag_checks::Number(0, MAX_SECONDS, true));
  app.add_flag("--json", o.json, "Print the headless run's summary as one JSON object");
  app.add_option("--autopilot", o.autopilot, "How the autopilot plays: play or never-jump")
      ->check(CLI::IsMember({"play", "never-jump"}));
  app.add_option("--skill", o.run.skill, "Autopilot skill, 0 to 1")->check(flag_checks::Number(0, 1));
  app.add_option("--continues", o.run.continues, "Continues the autopilot may buy while it can afford them")
      ->check(flag_checks::Whole(0, MAX_CONTINUES));
  app.add_option("--record", o.run.recordFile, "Write every gesture with its frame number to FILE")
      ->check(flag_checks::NonEmpty());
  app.add_option("--replay", o.run.replayFile, "Play the gestures of FILE instead of the autopilot")
      ->check(flag_checks::NonEmpty())
      ->check(CLI::ExistingFile);
  app.add_option("--content-dir", contentDir, "Directory of the content files")
      ->check(flag_checks::NonEmpty())
      ->check(CLI::ExistingDirectory);
  app.add_option("--screenshot", o.screenshot,
                 "Run --frames frames with the autopilot, write the last one to FILE as a PNG, exit")
      ->check(flag_checks::NonEmpty());
  app.add_option("--frames", o.frames, "Frames to run for --screenshot")->check(flag_checks::Whole(1, MAX_FRAMES));
  app.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen (F11 toggles)");
  app.add_option("--export-save", o.exportSave, "Write the player's save data (the cloud-save JSON) to FILE and exit")
      ->check(flag_checks::NonEmpty());
  app.add_option("--import-save", o.importSave,
                 "Replace the player's save data with FILE's, all checked first, and exit")
      ->check(flag_checks::NonEmpty());
  app.add_flag("--verbose", o.verbose, "Show every log line on the terminal, not only warnings and errors");
  app.add_option("--window", o.window, "Window size in points, WxH (e.g. 600x1000); overrides the remembered size")
      ->check([](const std::string& v) {
        // An empty string means accepted to CLI11. Using the same parser as RunWindow keeps the
        // two from disagreeing on what a size is.
        return frontend::WindowGeometry::ParseSize(v) ? std::string()
                                                      : "expected WxH of at least 320x180, e.g. 1280x720";
      });
  app.add_option("--script", o.script,
                 "Drive the menus and runs with the commands of FILE (press, type, back, wait, ride, tap, swipe)")
      ->check(flag_checks::NonEmpty())
      ->check(CLI::ExistingFile);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    // CallForHelp derives from ParseError, so it must be caught first; otherwise --help would
    // print to stderr and return 2.
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "%s\n\n%s", e.what(), app.help().c_str());
    return 2;
  }
  o.run.contentDir = contentDir;
  // IsMember has let through only the two names, so whatever is not never-jump is play.
  o.run.mode = o.autopilot == "never-jump" ? AutopilotMode::NeverJump : AutopilotMode::Play;
  // Counting the flag tells an explicit --seed 0 from no seed at all. The clock's value modulo
  // 1000000007 gives 0 to 1000000006.
  if (app.count("--seed") == 0)
    o.run.seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) % 1000000007ull;
  // NonEmpty refuses an explicit empty value, so empty here means the flag was not given.
  if (o.run.dataDir.empty()) o.run.dataDir = SaveDatabase::DefaultDataDir(APP_NAME).string();
  Log::SetTerminalLevel(o.verbose ? Log::Level::Info : Log::Level::Warn);
  OpenLogFile(o.run.dataDir);
  // Whole refuses 0, so frames is 0 only when --frames is absent.
  if (!o.screenshot.empty() && o.frames <= 0) {
    std::fprintf(stderr, "--screenshot needs --frames N\n\n%s", app.help().c_str());
    return 2;
  }
  try {
    if (!o.exportSave.empty() || !o.importSave.empty()) {
      // Import runs before export, so with both flags the export is taken from the save after the
      // import; an import that throws leaves the export unwritten.
      if (!o.importSave.empty()) save_transfer::Import(o.run.contentDir, o.run.dataDir, o.importSave);
      if (!o.exportSave.empty()) save_transfer::Export(o.run.contentDir, o.run.dataDir, o.exportSave);
      return 0;
    }
    return o.headless ? RunHeadless(o) : RunWindow(o);
  } catch (const SaveRefusedError& e) {
    std::fprintf(stderr, "pelka: %s\n", e.what());
    return 2;
  } catch (const ScriptError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  } catch (const BraceUI::SaveDataError& e) {
    std::fprintf(stderr, "pelka: %s\n", e.what());
    return 2;
  } catch (const ContentError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  } catch (const BadInputError& e) {
    std::fprintf(stderr, "pelka: %s\n", e.what());
    return 2;
  } catch (const std::exception& e) {
    // Other standard exceptions return 1, which keeps them apart from the 2 that the handlers
    // above give.
    std::fprintf(stderr, "pelka: %s\n", e.what());
    return 1;
  }
}
