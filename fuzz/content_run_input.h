// One fuzz input as one content file in place of the shipped one ("<file name>\n<its text>"): what
// the readers accept must also build the run and play a few seconds of it without a fault. Shared by
// the fuzz target and the test that replays the findings in the normal build.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "autopilot/headless_run.h"
#include "platform/core/content.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "scenes/game_content.h"
#include "scenes/game_scene.h"

namespace fuzz_input {

inline constexpr int PLAY_FRAMES = 120;

// False when the text was refused (a ContentError), true when it was played.
inline bool PlayContent(std::string_view bytes, const std::filesystem::path& shippedDir) {
  std::size_t newline = bytes.find('\n');
  if (newline == std::string_view::npos) return false;
  std::string name(bytes.substr(0, newline));
  std::string_view text = bytes.substr(newline + 1);
  GameContent content;
  bool replaced = false;
  try {
    for (const GameContent::FileReader& file : GameContent::Files()) {
      bool mine = name == file.name;
      replaced = replaced || mine;
      file.read(content, mine ? ContentFile::Parse(text, name) : ContentFile::Load(shippedDir / file.name));
    }
  } catch (const ContentError&) {
    return false;
  }
  if (!replaced) return false;
  Engine engine;
  game_scene::Register(engine, content);
  Scene& scene = engine.scenes().LoadSceneNow(game_scene::NAME);
  HeadlessOptions options;
  options.skill = 1;
  AttachAutopilot(scene, options);
  for (int frame = 0; frame < PLAY_FRAMES; ++frame) engine.Step(1.0f / 60.0f);
  return true;
}

}  // namespace fuzz_input
