// A biker's high-five zone: the rider passing through it while airborne gives one high five per
// appearance of the biker.
#pragma once

#include "platform/core/component.h"
#include "scenes/run_counters_finder.h"

class HighFiveTrigger : public Component {
 public:
  bool done = false;

  void OnSpawned() override { done = false; }
  void OnTriggerStay(Collider& other) override;

 private:
  RunCountersFinder finder;
};
