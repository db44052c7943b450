#include "app/windowed_run.h"

#include "frontend/window_app.h"
#include "platform/engine.h"
#include "platform/scene.h"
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
    // Screenshots show a run played by the autopilot, so they are the same every time.
    auto* pilot = scene.CreateObject("Autopilot").AddComponent<Autopilot>();
    pilot->mode = o.game.mode;
    pilot->skill = o.game.skill;
    pilot->continuesAllowed = o.game.continues;
    pilot->seed = o.game.seed;
    // The scene is rebuilt on restart; the autopilot rides along in every new one.
    engine.scenes().sceneLoaded.Add([&o](Scene& loaded, LoadSceneMode) {
      auto* again = loaded.CreateObject("Autopilot").AddComponent<Autopilot>();
      again->mode = o.game.mode;
      again->skill = o.game.skill;
      again->continuesAllowed = o.game.continues;
      again->seed = o.game.seed;
    });
  }
  frontend::WindowOptions w;
  w.fullscreen = o.fullscreen;
  w.screenshotPath = o.screenshotPath;
  w.frames = o.frames;
  w.error = &error;
  w.audio = !screenshot;
  return frontend::RunWindowed(engine, w);
}
