// Reports the game's moments to analytics: the start of a scene, bought
// continues, crashes per track segment. The scene binds the three operations to
// its events.
#pragma once

#include <string>

#include "platform/core/component.h"

class SplineComputer;

class AnalyticsEventLogger : public Component {
 public:
  static constexpr const char* CONTINUE_COUNT = "ContinueCount";
  void Start() override;
  void IncreaseContinueCount();
  void LogContinueCount();
  // The path (segment) the rider was on when she crashed.
  void LogSegmentDeath(const SplineComputer* path);
};

// Would configure the install-attribution service; there is none on this
// machine, so with enableAttribution it only reports that the launch was seen,
// and without it nothing at all.
class AttributionInitializer : public Component {
 public:
  std::string appID = "com.pelka.runner";
  bool enableAttribution = false;
  bool launchReported = false;
  void Start() override;
};
