// Shows the title screen exactly when the level arguments ask for it with
// "-show_title".
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"

class GameObject;

class TitleScreenEnabler : public Component {
 public:
  static constexpr const char* SHOW_TITLE = "-show_title";
  GameObject* titleScreen = nullptr;
  std::string levelArguments;

  static bool ShowsTitle(std::string_view arguments) { return arguments.find(SHOW_TITLE) != std::string_view::npos; }
  void Start() override;
};
