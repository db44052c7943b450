// Performs one trick: announces its start (for the animation) and, when its time is up, its finish
// (for the combo and the mission goals).
#pragma once

#include "platform/core/component.h"
#include "run/trick_data.h"

class TrickController : public Component {
 public:
  const TrickData* trickData = nullptr;
  OnTrickStarted OnTrickStart;
  OnTrickFinished onTrickFinished;

  // Nothing cancels a running trick: its finish always comes `trickData->time` seconds later.
  void ExecuteTrick();

  void OnDestroy() override;

 private:
  void FinishTrick();
};
