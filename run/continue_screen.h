// The continue offer: shows the gem price and, when taken, pays it from the player's gems.
#pragma once

#include "platform/core/component.h"

class UiText;

class ContinueScreen : public Component {
 public:
  static constexpr const char* GEMS = "gems";

  UiText* gemCost = nullptr;
  int currentGems = 0;

  void Awake() override;
  void Start() override;

  // Connected to the offer's continue button; the run graph offers it only to a player who can pay.
  void OnContinue();
};
