// Opens a mystery box as soon as the run collects one: clears the box and starts the box's flow,
// which draws the reward, and the reward graph grants it at once (so it is never lost with a run that
// ends badly) and shows it in a banner.
#pragma once

#include "platform/core/component.h"

class ConditionTask;
class StateMachineHost;
class WorldVariable;

class MysteryBoxOpener : public Component {
 public:
  // The flow's resting state, where it waits for a box.
  static constexpr const char* CLOSED = "Closed";

  StateMachineHost* flow = nullptr;
  // The reward graph's wait for an announced reward; a box waits until it listens.
  const ConditionTask* rewardWait = nullptr;
  int opened = 0;

  void Start() override;
  void Update() override;

 private:
  WorldVariable* box = nullptr;
};
