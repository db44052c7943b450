// The mission ladder: loads the current mission level, tracks its missions during runs and stores
// their progress when a run ends.
#pragma once

#include "platform/component.h"

class MissionSystem : public Component {
 public:
  // Called when play begins.
  virtual void StartTrackingMissions() {}
  // Called by the crash when the run ends: goal progress is saved.
  virtual void OnRoundEnd() {}
};
