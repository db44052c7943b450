// Plays an interface sound by name (wired to interface events in the scene).
#pragma once

#include <string_view>

#include "platform/core/component.h"

class SoundPlayer : public Component {
 public:
  void PlaySfx(std::string_view soundGroupName);
};
