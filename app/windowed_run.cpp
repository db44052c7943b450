#include "app/windowed_run.h"

#include "frontend/window_app.h"
#include "platform/engine/engine.h"
#include "platform/core/scene.h"
#include "scenes/game_content.h"
#include "scenes/game_scene.h"

int RunWindowedGame(const WindowedRunOptions& o, std::string& error) {
  GameContent content = GameContent::Load(o.game.contentDir);
  EngineOptions eo;
  eo.seed = o.game.seed;
  eo.dataDir = o.game.dataDir;
  Engine engine(eo);
  game_scene::Register(engine, content);
  Scene& scene = engine.scenes().LoadSceneNow(game_scene::NAME);
  bool screenshot = !o.screenshotPath.empty();
  if (screenshot) {
    // Screenshots show a run played by the autopilot, so they are the same every time; the scene is
    // rebuilt on restart, and the autopilot rides along in every new one.
    AttachAutopilot(scene, o.game);
    engine.scenes().sceneLoaded.Add([&o](Scene& loaded, LoadSceneMode) { AttachAutopilot(loaded, o.game); });
  }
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
  int code = frontend::RunWindowed(engine, w);
  // The save's last commit; the log has said what could not be written.
  if (!engine.Shutdown() && code == frontend::EXIT_OK) code = frontend::EXIT_FAILED;
  return code;
}
