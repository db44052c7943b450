// The settings switch that turns the tutorial on or off.
#pragma once

#include "platform/core/component.h"

class UiToggle;

class TutorialToggle : public Component {
 public:
  UiToggle* buttonToggle = nullptr;
  int initVal = 0;

  // When its panel is shown.
  void onShow();
  // When the player flips the switch.
  void ToggleTutorial();
};
