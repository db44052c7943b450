// The real "MainMenu" scene, built by the game's own builder (with the run scene registered for the
// menu's loads), stepped a frame at a time; its machines found by name.
#pragma once

#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/flow/state_machine.h"
#include "scenes/game_content.h"
#include "scenes/game_scene.h"
#include "scenes/main_menu_scene.h"
#include "tests/scenes/menu_flow.h"

class MenuSceneFixture : public ::testing::Test {
 protected:
  MenuSceneFixture() : content(GameContent::Load(PELKA_CONTENT_DIR)) {
    game_scene::Register(engine, content);
    main_menu_scene::Register(engine, content, "");
  }
  void LoadMenu(int steps) {
    scene = &engine.scenes().LoadSceneNow(main_menu_scene::NAME);
    Steps(steps);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0f / 60);
  }
  StateMachineHost& Flow(const char* name = main_menu_scene::FLOW) { return MenuFlow(*scene, name); }

  GameContent content;
  Engine engine;
  Scene* scene = nullptr;
};
