// The scene's interface sounds: the buttons of a screen click when pressed, and screens ask for an
// interface sound by its group name, through the scene's one SoundController.
#pragma once

#include <string_view>

#include "ui/scene_singleton.h"

class GameObject;
class SoundController;

class InterfaceSounds : public BraceUI::SceneSingleton<InterfaceSounds> {
 public:
  // Plays the sound group once through the scene's controller (made on first use).
  static void Play(std::string_view soundGroupName);
  // Every button under `root` (now there) plays the click when pressed.
  static void WireClicks(GameObject& root);

 private:
  SoundController* controller = nullptr;
};
