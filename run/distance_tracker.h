// Measures how far the rider is from where the run started, writes it to "Distance", moves the
// cross-run "AccumulatedDistance" counter and reports the distance to mission goals.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"

class Preferences;
class WorldVariable;

class DistanceTracker : public Component {
 public:
  // Frames between two reports to onDistanceUpdate.
  static constexpr int REPORT_INTERVAL = 10;

  WorldVariable* distanceWorldVar = nullptr;
  WorldVariable* accumulatedDistanceWorldVar = nullptr;
  // "AccumulatedDistance" when the run started.
  int startValue = 0;
  Vec3 startPosition;
  Transform* cachedTransform = nullptr;
  float distanceTraveled = 0;
  float lastDistance = 0;
  // Sum of the per-frame changes of the distance.
  float accumulated = 0;
  int updateCount = 0;
  // The distance in whole units, every REPORT_INTERVAL frames.
  Event<int> onDistanceUpdate;
  float timeElapsed = 0;

  void Start() override;
  // After every movement of the frame.
  void LateUpdate() override;

  void ResetStats();
  // From a crash until she rides again the run's distance stands still, wherever her body goes.
  void StopCounting() { counting = false; }
  void StartCounting() { counting = true; }
  bool isCounting() const { return counting; }

  // Nearest whole number, halves to the even neighbour, kept in the int range.
  static int RoundHalfToEven(double value);
  // Fraction cut off, kept in the int range.
  static int Truncate(double value);

 private:
  // The pending mystery-box preference, read again only when the preferences changed.
  bool MysteryBoxPending();

  bool counting = true;
  const Preferences* pendingReadFrom = nullptr;
  unsigned pendingReadAt = 0;
  bool pendingBox = false;
};
