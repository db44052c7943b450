// Shows the title screen after a load exactly when the level arguments (the chosen level's, or the
// launch's on the first load) ask for it with "-show_title".
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"

class GameObject;

class TitleScreenEnabler : public Component {
 public:
  static constexpr const char* SHOW_TITLE = "-show_title";
  GameObject* titleScreen = nullptr;

  static bool ShowsTitle(std::string_view arguments) { return arguments.find(SHOW_TITLE) != std::string_view::npos; }
  // The package's level arguments, when it starts.
  void Start() override;
};

namespace BraceUI {

// The same rule when it wakes, except that with a single scene loaded the title stays hidden.
class TitleScreenEnabler : public Component {
 public:
  GameObject* titleScreen = nullptr;
  void Awake() override;
};

}  // namespace BraceUI
