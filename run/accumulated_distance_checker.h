// Releases a mystery box every 15000 units of distance summed over runs: listens to
// "AccumulatedDistance", sets it back to 0 at the mark and asks for a box on the track.
#pragma once

#include <string>

#include "common/pelka_constants.h"
#include "platform/core/component.h"
#include "worldvars/chained_world_variable_listener.h"

// The store has one listener per variable; this one chains, so "AccumulatedDistance" may also have a
// WorldVariableDispatcher (attached before or after). Every other listener hears of a change before
// the reset to 0 that it causes.
class AccumulatedDistanceChecker : public Component, public ChainedWorldVariableListener {
 public:
  static constexpr int MYSTERY_BOX_DISTANCE = 15000;

  std::string variableName = PelkaConstants::WORLD_ACCUMULATED_DISTANCE;

  void Awake() override;
  void OnDestroy() override;

  void UpdateValue(int newValue, int oldValue) override;
  void UpdateFloatValue(float newValue, float oldValue) override { ForwardFloatValue(newValue, oldValue); }
};
