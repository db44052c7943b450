// The game in a browser page. It opens at the title in the page's canvas, with the save in the page's
// persistent storage (mounted by web/page.js before this starts). With ?headless in the address the
// autopilot plays one run without drawing, as `pelka --headless --json` does, and the summary goes to
// the console and to the page (?seed=N&seconds=S as on the command line).
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include <emscripten.h>

#include "autopilot/headless_run.h"
#include "frontend/ui_renderer.h"
#include "frontend/window_app.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/store/store_package.h"
#include "scenes/current_screen.h"
#include "scenes/game_content.h"
#include "scenes/game_scene.h"
#include "scenes/main_menu_scene.h"

// The page's script (web/page.js) shows what the game reports.
EM_JS(void, ShowSummary, (const char* text), {
  if (Module.pelkaSummary) Module.pelkaSummary(UTF8ToString(text));
});
EM_JS(void, ShowEnded, (int code, const char* why), {
  if (Module.pelkaEnded) Module.pelkaEnded(code, UTF8ToString(why));
});

namespace {

// Where the page's files are: the packed content, and the save folder web/page.js keeps in IndexedDB.
constexpr const char* CONTENT_DIR = "/content";
constexpr const char* SAVE_DIR = "/pelka";
constexpr const char* HEADLESS_DIR = "/tmp/headless";
constexpr const char* LOG_FILE = "pelka.log";
constexpr std::size_t LOG_FILE_BYTES = 256 * 1024;
constexpr std::size_t LOG_FILES_KEPT = 1;
constexpr double MAX_SECONDS = 604800;
// A rider the page's autopilot takes over keeps riding through a crash or two while the gems last.
constexpr int AUTOPILOT_CONTINUES = 3;

struct PageOptions {
  bool headless = false;
  uint64_t seed = 0;
  bool seedGiven = false;
  double seconds = 600;
};

// The value of `key` in the address's query; `found` says whether the key is there at all.
std::string QueryValue(std::string_view query, std::string_view key, bool& found) {
  found = false;
  std::size_t at = 0;
  while (at <= query.size()) {
    std::size_t end = query.find('&', at);
    if (end == std::string_view::npos) end = query.size();
    std::string_view pair = query.substr(at, end - at);
    std::size_t eq = pair.find('=');
    if (pair.substr(0, eq) == key) {
      found = true;
      return eq == std::string_view::npos ? std::string() : std::string(pair.substr(eq + 1));
    }
    at = end + 1;
  }
  return {};
}

bool ParseSeed(const std::string& text, uint64_t& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool ParseSeconds(const std::string& text, double& out) {
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !(v >= 0 && v <= MAX_SECONDS)) return false;
  out = v;
  return true;
}

// A bad number in the address is said in the console and the default is kept.
PageOptions ReadPageOptions() {
  char* raw = emscripten_run_script_string("location.search.replace(/^\\?/, '')");
  std::string query = raw ? raw : "";
  PageOptions o;
  bool found = false;
  QueryValue(query, "headless", o.headless);
  std::string seed = QueryValue(query, "seed", found);
  if (found && !(o.seedGiven = ParseSeed(seed, o.seed)))
    std::fprintf(stderr, "pelka: seed=%s is not a whole number; a seed from the clock is used\n", seed.c_str());
  std::string seconds = QueryValue(query, "seconds", found);
  if (found && !ParseSeconds(seconds, o.seconds))
    std::fprintf(stderr, "pelka: seconds=%s is not a number of seconds; 600 are used\n", seconds.c_str());
  if (!o.seedGiven)
    o.seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) % 1000000007ull;
  return o;
}

// The summary for whoever reads the page: the console, and the page's element for it.
void Publish(const nlohmann::json& summary) {
  std::string text = summary.dump();
  std::cout << text << std::endl;
  ShowSummary(text.c_str());
}

int RunHeadlessPage(const PageOptions& page) {
  HeadlessOptions o;
  o.seed = page.seed;
  o.seconds = page.seconds;
  o.dataDir = HEADLESS_DIR;
  o.contentDir = CONTENT_DIR;
  Publish(HeadlessRun::Run(o));
  return 0;
}

// What lives while the page plays: the content and the engine, past main's return.
struct PageGame {
  GameContent content;
  std::unique_ptr<Engine> engine;
  const frontend::UiRenderer* ui = nullptr;
};

// The game the page's exported calls look at; the page has one.
PageGame* playing = nullptr;

void StartPlay(PageGame& game, uint64_t seed) {
  EngineOptions eo;
  eo.seed = seed;
  eo.dataDir = SAVE_DIR;
  game.engine = std::make_unique<Engine>(eo);
  Engine& engine = *game.engine;
  game_scene::Register(engine, game.content);
  main_menu_scene::Register(engine, game.content, "-show_title");
  engine.scenes().LoadSceneNow(main_menu_scene::NAME);
  frontend::WindowOptions w;
  w.rememberGeometry = false;  // the page decides the canvas's size
  playing = &game;
  game.ui = frontend::StartInBrowser(engine, w, {}, [&game](int code) {
    game.ui = nullptr;
    // The last commit; the log has said what could not be written.
    game.engine->Shutdown();
    ShowEnded(code, "");
  });
}

// What the page can see of the game, as JSON: the screen in front, where its buttons are (in canvas
// pixels), the coins in the store and, during a run, the run's counters.
std::string PageState() {
  nlohmann::json s = nlohmann::json::object();
  if (!playing || !playing->engine) return s.dump();
  Engine& engine = *playing->engine;
  s["screen"] = CurrentScreen(engine);
  s["coins"] = engine.store().GetFunds("coins");
  nlohmann::json buttons = nlohmann::json::object();
  if (playing->ui)
    for (const frontend::ButtonRect& b : playing->ui->buttons()) buttons[b.name] = {b.left, b.top, b.right, b.bottom};
  s["buttons"] = buttons;
  if (Scene* run = engine.scenes().GetScene(game_scene::NAME)) {
    nlohmann::json fields;
    HeadlessRun::WriteRunFields(engine, *run, fields);
    s["run"] = fields;
  }
  return s.dump();
}

}  // namespace

// The tab is being hidden or closed: pause and commit now, while the page still runs (a hidden tab
// gets no animation frames, so the game's own loop would only notice on its return).
extern "C" EMSCRIPTEN_KEEPALIVE void pelka_suspend() {
  if (playing && playing->engine) playing->engine->SetFocus(false);
}

// The autopilot takes over the run in front, as it plays headless (tests ride on with it).
extern "C" EMSCRIPTEN_KEEPALIVE int pelka_autopilot() {
  if (!playing || !playing->engine) return 0;
  Scene* run = playing->engine->scenes().GetScene(game_scene::NAME);
  if (!run) return 0;
  HeadlessOptions o;
  o.seed = playing->engine->random().seed();
  o.continues = AUTOPILOT_CONTINUES;
  AttachAutopilot(*run, o);
  return 1;
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* pelka_state() {
  static std::string text;
  text = PageState();
  return text.c_str();
}

int main() {
  Log::SetTerminalLevel(Log::Level::Warn);
  try {
    PageOptions page = ReadPageOptions();
    if (page.headless) return RunHeadlessPage(page);
    Log::OpenFile(std::string(SAVE_DIR) + "/" + LOG_FILE, LOG_FILE_BYTES, LOG_FILES_KEPT);
    // Kept past main's return: the browser's animation frames drive the game from here on.
    static PageGame game{GameContent::Load(CONTENT_DIR), nullptr};
    StartPlay(game, page.seed);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "pelka: %s\n", e.what());
    ShowEnded(1, e.what());
    return 1;
  }
}
