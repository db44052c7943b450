// The rider's magnet: while on, collectibles within their radar's range fly to her. A new pickup
// restarts the full duration.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"

class MagnetTrigger : public Component {
 public:
  Event<> OnMagnetStart;
  Event<> OnMagnetEnd;
  // Seconds; set from the magnet's asset.
  float magnetDuration = 0;

  void OnDestroy() override;

  // Nothing without a positive duration: a magnet that could never end must not start.
  void ActivateMagnet();
  bool isActive() const { return active; }

 private:
  void OnEnd();
  bool active = false;
};
