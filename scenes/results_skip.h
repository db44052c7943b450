// A tap on the results while they play shows them all at once: the lines with their final numbers
// (ShowAll), then the earned stars together instead of one after another.
#pragma once

#include <vector>

#include "platform/core/component.h"

class ResultDisplayHandler;
class StateMachineHost;
namespace BraceUI {
class ResultStar;
}

class ResultsSkip : public Component {
 public:
  ResultDisplayHandler* results = nullptr;
  // Shows the stars one by one from "Star0" to "Done".
  StateMachineHost* starMachine = nullptr;
  std::vector<BraceUI::ResultStar*> stars;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // The results start playing: taps skip from now until End().
  void Begin();
  // The lines are done (played or skipped): the stars follow, at once after a skip.
  void StartStars();
  void End();
  bool skipped() const { return wasSkipped; }

  void OnTap();

 private:
  void SettleTotal();
  void ShowStarsNow();
  bool starsPlaying() const;

  bool playing = false;
  bool wasSkipped = false;
  bool skipWanted = false;
};
