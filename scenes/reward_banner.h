// A banner across the top of the run that shows what a mystery box held, with its icon, for a few
// seconds of game time, so play goes on under it.
#pragma once

#include <string>

#include "platform/core/component.h"

class HideContainer;
class UiElement;
class UiImage;
class UiText;

class RewardBanner : public Component {
 public:
  static constexpr float SHOWN_SECONDS = 2.5f;

  UiElement* element = nullptr;
  // Hides the banner once it has been up for SHOWN_SECONDS.
  HideContainer* hider = nullptr;
  UiImage* icon = nullptr;
  UiText* message = nullptr;

  void Show(const std::string& iconName, const std::string& text);
  bool shown() const;
};
