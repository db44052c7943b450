/*
 * Turns a script into a list of checked commands and plays them against an engine, frame by frame.
 * Parsing stops at the first bad line with a ScriptError, so a script with a mistake yields no
 * commands at all. In play, AfterFrame drives the rest: it notes what is on screen, lets the
 * running command use up its frames in Continue, then hands the next one to Begin. The frame
 * countdown is shared by settling, waiting and riding. RunScriptHeadless adds the engine, the
 * frame loop and the time limit for a session without a window.
 */
#include "autopilot/script_player.h"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <sstream>

#include "analytics/analytics.h"
#include "audio/audio_settings_manager.h"
#include "autopilot/map_summary.h"
#include "autopilot/store_summary.h"
#include "debug/debug_options.h"
#include "levelmap/level_run.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/debug/debug_panel.h"
#include "platform/engine/engine.h"
#include "platform/levelmap/level_map_package.h"
#include "platform/storage/preferences.h"
#include "platform/ui/notification_service.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_graphic_raycaster.h"
#include "scenes/current_screen.h"
#include "scenes/game_content.h"
#include "scenes/game_scene.h"
#include "scenes/main_menu_scene.h"
#include "scenes/rider_name_screen.h"
#include "scenes/run_stats.h"
#include "ui/player_settings.h"
#include "ui/tutorial_flow.h"

namespace {

constexpr float FRAME_DELTA = 1.0f / 60.0f;
// A swipe's length in screen units: well past any recogniser's threshold.
constexpr float SWIPE_LENGTH = 300;

// "debug COMMAND", "debug set PROPERTY VALUE", "debug open" or "debug close".
template <class Bad>
void ParseDebug(std::istringstream& in, ScriptCommand& c, const Bad& bad) {
  // The words open, close and set are matched first, so a debug command with one of these names
  // could not be reached from a script.
  std::string word;
  if (!(in >> word)) throw bad("debug needs a command, set, open or close");
  if (word == "open" || word == "close") {
    c.kind = ScriptCommand::Kind::DebugPanel;
    c.open = word == "open";
    return;
  }
  if (word != "set") {
    if (!DebugOptions::IsCommand(word)) throw bad("no debug command named " + word);
    c.kind = ScriptCommand::Kind::DebugRun;
    c.name = word;
    return;
  }
  c.kind = ScriptCommand::Kind::DebugSet;
  if (!(in >> c.name)) throw bad("debug set needs a property and a value");
  if (!DebugOptions::IsProperty(c.name)) throw bad("no debug property named " + c.name);
  std::string number;
  if (!(in >> number)) throw bad("debug set needs a value");
  std::int64_t value = 0;
  // The whole word must be a number: "12x" stops at the x, leaving end short of the text, and "+5"
  // is not accepted. Read as 64 bits, 3000000000 parses and is then refused by the range test,
  // which makes the later cast to int exact.
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc() || end != number.data() + number.size() || value < INT32_MIN || value > INT32_MAX)
    throw bad("debug set needs a whole number from -2147483648 to 2147483647");
  c.value = static_cast<int>(value);
}

// Expects a trimmed, non-empty line whose comment is already cut. Each branch reads its own
// arguments from the shared stream and whatever is left is refused at the end, so "tap twice"
// throws instead of playing as a tap.
ScriptCommand ParseLine(const std::string& line, int number, const std::string& source) {
  std::istringstream in(line);
  std::string word;
  in >> word;
  ScriptCommand c;
  c.line = number;
  c.text = line;
  auto bad = [&](const std::string& why) {
    return ScriptError(source + ":" + std::to_string(number) + ": " + why + ": " + line);
  };
  auto seconds = [&] {
    // Zero is accepted: "wait 0" gives no frames to count and ends on the next frame, just as a
    // wait of one frame does.
    double s = -1;
    if (!(in >> s) || s < 0) throw bad("needs a number of seconds");
    return s;
  };
  if (word == "press") {
    c.kind = ScriptCommand::Kind::Press;
    if (!(in >> c.name)) throw bad("press needs a button name");
  } else if (word == "type") {
    // The rest of the line, inner blanks kept.
    c.kind = ScriptCommand::Kind::Type;
    // With nothing after the word the read fails and leaves the name empty, which the check below
    // turns into an error.
    std::getline(in >> std::ws, c.name);
    if (c.name.empty()) throw bad("type needs the text to type");
    return c;
  } else if (word == "back") {
    c.kind = ScriptCommand::Kind::Back;
  } else if (word == "wait") {
    c.kind = ScriptCommand::Kind::Wait;
    c.seconds = seconds();
  } else if (word == "ride") {
    c.kind = ScriptCommand::Kind::Ride;
    c.seconds = seconds();
  } else if (word == "tap") {
    c.kind = ScriptCommand::Kind::Tap;
  } else if (word == "swipe") {
    c.kind = ScriptCommand::Kind::Swipe;
    std::string dir;
    in >> dir;
    // Screen units: y grows downwards, as a finger moves on glass.
    if (dir == "up")
      c.swipe = {0, -SWIPE_LENGTH};
    else if (dir == "down")
      c.swipe = {0, SWIPE_LENGTH};
    else if (dir == "left")
      c.swipe = {-SWIPE_LENGTH, 0};
    else if (dir == "right")
      c.swipe = {SWIPE_LENGTH, 0};
    else
      throw bad("swipe needs up, down, left or right");
  } else if (word == "debug") {
    ParseDebug(in, c, bad);
  } else {
    throw bad("unknown command");
  }
  std::string extra;
  if (in >> extra) throw bad("unexpected " + extra);
  return c;
}

// The '\r' is there for scripts with CRLF line ends, as getline leaves it on the line. A line of
// blanks comes back empty, and ParseScriptText skips it.
std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// One hidden ancestor hides everything below it: a button at presence 1 on a panel at 0.3 is not
// shown. Objects with no UiElement, or with a disabled one, have no say.
bool ElementsShown(const GameObject& o) {
  for (const GameObject* p = &o; p; p = p->parent()) {
    auto* e = p->GetComponent<UiElement>();
    if (e && e->enabled() && (!e->isVisible() || e->presence() < 0.5f)) return false;
  }
  return true;
}

// An object counts as inside itself, so a button on the dialog's own root object passes too.
bool Inside(const GameObject& o, const GameObject& root) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (p == &root) return true;
  return false;
}

}  // namespace

std::vector<ScriptCommand> ParseScriptText(const std::string& text, const std::string& source) {
  std::vector<ScriptCommand> out;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counted before blank and comment lines are dropped, so that messages give the line as an
    // editor shows it.
    ++number;
    size_t hash = line.find('#');
    // The cut comes before the command is known, so typed text cannot hold a '#': "type a#b" types
    // "a".
    if (hash != std::string::npos) line.erase(hash);
    line = Trim(line);
    if (!line.empty()) out.push_back(ParseLine(line, number, source));
  }
  return out;
}

std::vector<ScriptCommand> ParseScript(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw ScriptError("cannot read the script " + file.string());
  std::stringstream all;
  // An empty file gives an empty text and so an empty command list, which the player ends after
  // its opening wait.
  all << in.rdbuf();
  return ParseScriptText(all.str(), file.string());
}

ScriptPlayer::ScriptPlayer(Engine& engine, std::vector<ScriptCommand> commands, const HeadlessOptions& pilot)
    : engine(engine), commands(std::move(commands)), pilot(pilot) {
  DebugOptions::Current(engine);
}

// Gives the first reason that stands in the way, from the broadest to the narrowest, or nullopt
// when the press can go ahead. When several buttons share the name, the last one shown, in scene
// and object order, is the one judged; hidden ones count only towards the name being known.
std::optional<std::string> ScriptPlayer::CannotPress(const std::string& name) const {
  const GameObject* found = nullptr;
  bool exists = false;
  for (const auto& scene : engine.scenes().loadedScenes()) {
    for (const auto& o : scene->objects()) {
      if (o->isDestroyed() || o->name() != name || !o->GetComponent<UiButton>()) continue;
      exists = true;
      if (o->activeInHierarchy() && ElementsShown(*o)) found = o.get();
    }
  }
  if (!exists) return "no button named " + name;
  if (!found) return "the button " + name + " is hidden";
  if (!found->GetComponent<UiButton>()->interactable) return "the button " + name + " cannot be pressed now";
  if (!UiGraphicRaycaster::Reaches(*found)) return "the button " + name + " takes no touches now";
  // A dialog in front takes every touch that is not on it.
  NotificationService* service = NotificationService::Find(engine);
  Notification* top = service ? service->Top() : nullptr;
  if (top && !Inside(*found, top->gameObject()))
    return "the button " + name + " is behind the dialog " + top->data().title;
  return std::nullopt;
}

// The text is also the state: done() and failed() both test whether it is empty. Nothing is
// thrown, so the caller has to return by itself.
void ScriptPlayer::Fail(const ScriptCommand& c, const std::string& why) {
  failure = "script line " + std::to_string(c.line) + ": '" + c.text + "' failed on screen " + CurrentScreen(engine) +
            ": " + why;
}

void ScriptPlayer::Begin(const ScriptCommand& c) {
  using K = ScriptCommand::Kind;
  // The default for each kind; wait and ride replace it with their own length below.
  framesLeft = SETTLE_FRAMES;
  settling = false;
  switch (c.kind) {
    case K::Press:
      // A button still coming in (a cascade, a dialog going) is waited for, as a person would.
      pressWaitLeft = PRESS_PATIENCE_FRAMES;
      pressPending = !TryPress(c);
      break;
    case K::Type:
      if (!engine.FocusedInputField()) {
        Fail(c, "no input field has the focus");
        return;
      }
      engine.gestures().QueueText(c.name);
      break;
    case K::Back: engine.gestures().QueueBack(); break;
    case K::Tap: engine.gestures().QueueTap(); break;
    case K::Swipe: engine.gestures().QueueSwipe(c.swipe); break;
    case K::DebugRun:
      // Run answers with a text, and anything but an empty one fails the command.
      if (std::string why = engine.debugPanel().Run(c.name); !why.empty()) {
        Fail(c, why);
        return;
      }
      break;
    case K::DebugSet: engine.debugPanel().Set(c.name, c.value); break;
    case K::DebugPanel: engine.debugPanel().SetOpen(c.open); break;
    // The 0.5 rounds to the nearest frame. FRAME_DELTA is a float slightly above 1/60, so half a
    // second divides to just under 30; a bare cast would give 29 frames, this gives 30.
    case K::Wait: framesLeft = static_cast<int>(c.seconds / FRAME_DELTA + 0.5); break;
    case K::Ride:
      // The loading screen is let through because the game scene may not be in yet; Continue looks
      // for it on each frame of the ride.
      if (!engine.scenes().GetScene(game_scene::NAME) && CurrentScreen(engine) != "Loading") {
        Fail(c, "there is no run to ride");
        return;
      }
      framesLeft = static_cast<int>(c.seconds / FRAME_DELTA + 0.5);
      break;
  }
  running = true;
}

// Begin makes the first check and Continue one more each frame. A refusal takes one from
// pressWaitLeft, so with a patience of 120 the 120th refusal fails the command, with the reason
// that holds at that moment.
bool ScriptPlayer::TryPress(const ScriptCommand& c) {
  auto why = CannotPress(c.name);
  if (why && --pressWaitLeft <= 0) Fail(c, *why);
  if (why) return false;
  engine.gestures().QueueButton(c.name);
  // The settle time starts at the press itself, however long the button was waited for.
  framesLeft = SETTLE_FRAMES;
  return true;
}

// Returns true while the command needs more frames. The frame on which a waiting press is at last
// queued counts as one of these, so its settle time starts to run on the next frame.
bool ScriptPlayer::Continue(const ScriptCommand& c) {
  if (pressPending) {
    pressPending = !TryPress(c);
    return !failed();
  }
  // Once settling is set this block is passed over; otherwise finished results would put
  // framesLeft back to SETTLE_FRAMES on every frame and the ride would never end.
  if (c.kind == ScriptCommand::Kind::Ride && !settling) {
    // The run may still be loading; once it is in, the autopilot rides it until
    // the results are up.
    Scene* game = engine.scenes().GetScene(game_scene::NAME);
    // Looked up each frame, so the autopilot goes in on the first frame that has the game scene,
    // and a scene that has one already gets no second.
    if (game && !game->FindObjectOfType<Autopilot>(true)) AttachAutopilot(*game, pilot);
    RunStats* stats = game ? game->FindObjectOfType<RunStats>(true) : nullptr;
    if (stats && stats->finished) {
      // The results' last buttons are still coming in.
      settling = true;
      // Replaces what was left of the ride: a "ride 300" whose run ends after 20 seconds goes on
      // to the next command about 40 frames later. Time spent loading counts towards the ride as
      // well.
      framesLeft = SETTLE_FRAMES;
    }
  }
  return --framesLeft > 0;
}

void ScriptPlayer::Observe() {
  std::string screen = CurrentScreen(engine);
  // Only changes are noted: frames on screens A, A, B, A leave A, B, A.
  if (visited.empty() || visited.back() != screen) visited.push_back(screen);
  if (Scene* game = engine.scenes().GetScene(game_scene::NAME)) {
    // Built afresh on every frame with a game scene. Once that scene is gone the last values stay,
    // which is how Summary can still report a run the script has left.
    runFields = nlohmann::json::object();
    HeadlessRun::WriteRunFields(engine, *game, runFields);
    RunStats* stats = game->FindObjectOfType<RunStats>(true);
    // A level's results follow its finish line or a crash.
    LevelRun* level = game->FindObjectOfType<LevelRun>(true);
    const char* end = level && level->finished ? "finish" : "crash";
    // Stays "left" until the run's results are in, so leaving halfway needs no handling of its
    // own.
    runFields["endedBy"] = stats && stats->finished ? end : "left";
    WriteStoreSummary(engine, *game, runFields);
  }
  NotificationService* service = NotificationService::Find(engine);
  Notification* top = service ? service->Top() : nullptr;
  int seen = top ? static_cast<int>(service->shownCount()) : 0;
  // A grown count marks a new dialog even when it has the same title as the last one; a changed
  // title catches a different dialog coming to the top without the count growing.
  if (top && (seen > observedDialogs || dialogTitles.empty() || dialogTitles.back() != top->data().title))
    dialogTitles.push_back(top->data().title);
  // Falls to 0 when no dialog is up, so the next dialog counts as new.
  observedDialogs = seen;
}

// Starts at most one command a call, so two commands never begin on the same frame. next is the
// index of the command to come, which makes the running one next - 1.
void ScriptPlayer::AfterFrame() {
  if (done()) return;
  Observe();
  // A quit ends the session without a failure, even with commands left.
  if (engine.quitRequested()) {
    finished = true;
    return;
  }
  // The first command waits for the opening screen to settle, like every later
  // one.
  if (running && Continue(commands[next - 1])) return;
  if (!running && next == 0 && --framesLeft > 0) return;
  running = false;
  if (next >= commands.size()) {
    finished = true;
    return;
  }
  Begin(commands[next++]);
}

nlohmann::json ScriptPlayer::Summary() const {
  // Starts from the last run's fields; a key written below replaces one of the same name.
  nlohmann::json s = runFields;
  s["screen"] = visited.empty() ? CurrentScreen(engine) : visited.back();
  s["screens"] = visited;
  Preferences& prefs = engine.preferences();
  PlayerSettings p = PlayerSettings::Load(prefs);
  AudioSettingsManager* audio = AudioSettingsManager::Instance();
  // The stored flag marks the tutorial as completed, so "tutorial" is true while the flag is 0 or
  // was never stored.
  std::string tutorialKey = std::string(main_menu_scene::TUTORIAL) + TutorialFlow::COMPLETED_SUFFIX;
  s["settings"] = {{"music", audio ? audio->BgmStatus() : prefs.GetBool(AudioSettingsManager::bgmKey, true)},
                   {"effects", audio ? audio->SfxStatus() : prefs.GetBool(AudioSettingsManager::sfxKey, true)},
                   {"musicVolume", p.musicVolume},
                   {"effectsVolume", p.sfxVolume},
                   {"shake", p.screenShake},
                   {"reducedMotion", p.reducedMotion},
                   {"tutorial", prefs.GetInt(tutorialKey, 0) == 0},
                   {"riderName", prefs.GetString(rider_name_screen::KEY)}};
  nlohmann::json analytics = nlohmann::json::object();
  if (Analytics* a = Analytics::Find(engine))
    for (const auto& [name, count] : a->counts()) analytics[name] = count;
  s["analytics"] = analytics;
  s["dialogs"] = dialogTitles;
  // The store as the script left it; upgrade levels are read where a run has its powerups.
  Scene* scene = engine.scenes().GetScene(game_scene::NAME);
  // Away from a run any loaded scene will do: s already holds the last run's "store", from which
  // WriteStoreSummary keeps the upgrade levels.
  if (!scene && !engine.scenes().loadedScenes().empty()) scene = engine.scenes().loadedScenes().front().get();
  if (scene) WriteStoreSummary(engine, *scene, s);
  if (failed()) s["failure"] = failure;
  return s;
}

// The status depends on failure alone, so a script stopped by the time limit, with commands still
// to play, gives 0.
ScriptRunResult RunScriptHeadless(const HeadlessOptions& o, const std::vector<ScriptCommand>& commands) {
  GameContent content = GameContent::Load(o.contentDir);
  EngineOptions eo;
  eo.seed = o.seed;
  eo.dataDir = o.dataDir;
  Engine engine(eo);
  game_scene::Register(engine, content);
  main_menu_scene::Register(engine, content, "-show_title");
  engine.scenes().LoadSceneNow(main_menu_scene::NAME);
  ScriptPlayer player(engine, commands, o);
  // A script that never ends its last command still stops at the time limit.
  while (!player.done() && engine.time().unscaledTime() < o.seconds) {
    engine.Step(FRAME_DELTA);
    if (o.onFrame) o.onFrame(engine);
    player.AfterFrame();
  }
  engine.Flush();
  ScriptRunResult r;
  r.summary = player.Summary();
  r.summary["seed"] = o.seed;
  r.summary["seconds"] = engine.time().unscaledTime();
  r.summary["map"] = MapSummary(engine.levelMap(), content.levels.map, engine.worldVariables());
  r.status = player.failed() ? ScriptPlayer::FAILED_STATUS : 0;
  r.failureLine = player.failureLine();
  return r;
}
