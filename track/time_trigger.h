// A point on the sun's orbit where a phase of the day begins: when the sun's centre comes to sit on
// the point (both coordinates equal to two decimals) the phase is announced, once for each pass of
// the sun through the volume, however many physics steps it sits there.
#pragma once

#include "common/time_event.h"
#include "platform/core/component.h"

class TimeTrigger : public Component {
 public:
  static constexpr const char* SUN_TAG = "Sun";
  static constexpr int DECIMALS = 2;

  TimeEvent timeToTrigger = TimeEvent::Dawn;
  double thisXPos = 0, thisYPos = 0;
  double xPos = 0, yPos = 0;
  // Announced during the sun's present pass through the volume.
  bool announced = false;

  void Start() override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  // Two decimals, halves to the even neighbour.
  static double Round(double value);
};
