// The root component of every track segment (and of the scene's initial terrain): requests the next
// segment when the rider enters it, at most once per spawn.
#pragma once

#include "platform/core/component.h"

class SegmentController final : public Component {
 public:
  bool initialTerrain = false;
  bool isWithGap = false;
  // Height of the segment's first path point above its origin; 0 means "measure on first spawn".
  float splineYOffset = 0;
  bool hasConnectedTerrain = false;

  void OnPlayerEnteredSegment();
  void OnDisable() override { hasConnectedTerrain = false; }
};
