/*
 * Routes static calls to the scene's SoundController: WireClicks hangs Play on the buttons' click
 * events, and Play finds the current instance when the sound is asked for.
 */
#include "audio/interface_sounds.h"

#include <vector>

#include "audio/pelka_sound_bank.h"
#include "audio/sound_controller.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_button.h"

void InterfaceSounds::Play(std::string_view soundGroupName) {
  InterfaceSounds* sounds = instance();
  // With no instance in the scene the request is dropped.
  if (!sounds) return;
  if (!sounds->controller) {
    sounds->controller = sounds->gameObject().GetComponent<SoundController>();
    if (!sounds->controller) sounds->controller = sounds->gameObject().AddComponent<SoundController>();
  }
  sounds->controller->PlaySfx(soundGroupName);
}

void InterfaceSounds::WireClicks(GameObject& root) {
  std::vector<UiButton*> buttons;
  root.GetComponentsInChildren<UiButton>(buttons, true);
  // The handler captures no object, so it holds no pointer that could go stale; wiring the same
  // root twice adds a second handler.
  for (UiButton* b : buttons) b->onClick.Add([] { Play(PelkaSoundBank::BUTTON); });
}
