// A point on the sun's orbit where a phase of the day begins: while the sun's centre sits on the
// point (both coordinates equal to two decimals), every physics step announces the phase.
#pragma once

#include "platform/core/component.h"
#include "common/time_event.h"

class TimeTrigger : public Component {
 public:
  static constexpr const char* SUN_TAG = "Sun";
  static constexpr int DECIMALS = 2;

  TimeEvent timeToTrigger = TimeEvent::Dawn;
  double thisXPos = 0, thisYPos = 0;
  double xPos = 0, yPos = 0;

  void Start() override;
  void OnTriggerStay(Collider& other) override;

  // Two decimals, halves to the even neighbour.
  static double Round(double value);
};
