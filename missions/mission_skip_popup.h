// The confirmation pop-up of a mission skip: names the price in gems and takes it on confirmation.
#pragma once

#include "platform/core/component.h"

class UiText;

class MissionSkipPopup : public Component {
 public:
  static constexpr const char* QUESTION = "Do you wish to skip the mission for: ";

  UiText* skipText = nullptr;
  // The price in gems, fixed when the pop-up starts.
  int cost = 0;

  void Start() override;

  // The confirm button. False (nothing taken) when the gems no longer cover the price, in which case
  // the skip must not go ahead.
  bool DeductGems();

 private:
  void Price();

  bool priced = false;
};
