// Opens a mystery box as soon as the run collects one: draws its reward, grants it at once and
// clears the box, so the reward is never lost with a run that ends badly.
#pragma once

#include "platform/core/component.h"

class WorldVariable;
namespace BraceUI {
class MysteryBoxRewardGenerator;
}

class MysteryBoxOpener : public Component {
 public:
  BraceUI::MysteryBoxRewardGenerator* generator = nullptr;
  int opened = 0;

  void Start() override;
  void Update() override;

 private:
  WorldVariable* box = nullptr;
};
