// Plays and stops interface sounds by name, for buttons and screens wired in the scene.
#pragma once

#include <string_view>

#include "platform/core/component.h"

class SoundController : public Component {
 public:
  // The group once, at full volume, no pitch change, no delay.
  void PlaySfx(std::string_view soundGroupName);
  void StopSfx(std::string_view busName);
};
