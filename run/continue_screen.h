// The continue offer: shows the gem price and, when taken, pays it from the player's gems.
#pragma once

#include "platform/core/component.h"

class UiText;

class ContinueScreen : public Component {
 public:
  static constexpr const char* GEMS = "gems";
  // The offer's interface element and its buttons (made with each offer, so a replay may name them
  // before they exist).
  static constexpr const char* ELEMENT = "ContinueOffer";
  static constexpr const char* CONTINUE_BUTTON = "ContinueButton";
  static constexpr const char* DECLINE_BUTTON = "NoThanksButton";

  UiText* gemCost = nullptr;
  int currentGems = 0;

  void Awake() override;
  void Start() override;

  // Connected to the offer's continue button; the run graph offers it only to a player who can pay.
  // One offer sells one continue: a second press, a press after the offer closed, or one the gems
  // cannot pay for takes nothing. True when this press bought the continue.
  bool OnContinue();
  // The offer was declined or ran out: later presses buy nothing.
  void Close() { open = false; }
  bool isOpen() const { return open; }

 private:
  bool open = true;
};
