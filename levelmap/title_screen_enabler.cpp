/*
 * Decides the title's visibility from the level arguments, in Start for the global class and in
 * Awake for the BraceUI one.
 */
#include "levelmap/title_screen_enabler.h"

#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/engine/engine.h"
#include "platform/levelmap/level_map_package.h"

void TitleScreenEnabler::Start() {
  if (titleScreen) titleScreen->SetActive(ShowsTitle(engine().levelMap().LevelArguments()));
}

namespace BraceUI {

void TitleScreenEnabler::Awake() {
  if (!titleScreen) return;
  std::size_t loaded = 0;
  for (const auto& scene : engine().scenes().loadedScenes())
    if (scene->name() != SceneManager::PERSISTENT_SCENE) ++loaded;
  // The persistent scene isn't counted, so that scene plus one other still gives 1 and hides the
  // title.
  if (loaded <= 1) {
    titleScreen->SetActive(false);
    return;
  }
  titleScreen->SetActive(::TitleScreenEnabler::ShowsTitle(engine().levelMap().LevelArguments()));
}

}  // namespace BraceUI
