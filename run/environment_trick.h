// A trick granted by the scene (a trigger zone, a ramp): it joins the present combo, also on the
// ground, and is scored at the next landing.
#pragma once

#include "platform/core/component.h"
#include "run/trick_data.h"

class EnvironmentTrick : public Component {
 public:
  const TrickData* trickData = nullptr;

  void TriggerEnvironmentalTrick();
};
