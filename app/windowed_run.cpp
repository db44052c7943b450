#include "app/windowed_run.h"

#include <memory>

#include "common/level_names.h"
#include "debug/debug_options.h"
#include "frontend/window_app.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/levelmap/level_map_package.h"
#include "scenes/game_content.h"
#include "scenes/game_scene.h"
#include "scenes/main_menu_scene.h"

WindowedRunResult RunWindowedGame(const WindowedRunOptions& o, std::string& error) {
  GameContent content = GameContent::Load(o.game.contentDir);
  EngineOptions eo;
  eo.seed = o.game.seed;
  eo.dataDir = o.game.dataDir;
  Engine engine(eo);
  game_scene::Register(engine, content);
  main_menu_scene::Register(engine, content, "-show_title");
  // F12 shows the testers' options from the first frame on.
  DebugOptions::Current(engine);
  bool screenshot = !o.screenshotPath.empty();
  std::unique_ptr<ScriptPlayer> player;
  if (screenshot && !o.hasScript) {
    // Screenshots of a run played by the autopilot are the same every time; the
    // scene is rebuilt on restart, and the autopilot rides along in every new
    // one.
    // A run straight from the command line is the endless run, whatever was played last.
    engine.levelMap().SetCurrentLevel(level_names::ENDLESS);
    Scene& scene = engine.scenes().LoadSceneNow(game_scene::NAME);
    AttachAutopilot(scene, o.game);
    engine.scenes().sceneLoaded.Add([&o](Scene& loaded, LoadSceneMode) {
      if (loaded.name() == game_scene::NAME) AttachAutopilot(loaded, o.game);
    });
  } else {
    engine.scenes().LoadSceneNow(main_menu_scene::NAME);
  }
  if (o.hasScript) player = std::make_unique<ScriptPlayer>(engine, o.script, o.game);
  frontend::WindowOptions w;
  w.fullscreen = o.fullscreen;
  w.width = o.width;
  w.height = o.height;
  w.sizeGiven = o.sizeGiven;
  w.rememberGeometry = !screenshot;
  w.screenshotPath = o.screenshotPath;
  w.frames = o.frames;
  w.error = &error;
  w.audio = !screenshot;
  if (player) w.finished = [&player] { return player->done(); };
  WindowedRunResult r;
  r.code = frontend::RunWindowed(engine, w, [&player] {
    if (player) player->AfterFrame();
  });
  if (player && player->failed()) r.scriptFailure = player->failureLine();
  // The save's last commit; the log has said what could not be written.
  if (!engine.Shutdown() && r.code == frontend::EXIT_OK) r.code = frontend::EXIT_FAILED;
  return r;
}
