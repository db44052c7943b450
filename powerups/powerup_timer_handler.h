// The heads-up powerup timers: shows and starts the one a pickup names.
#pragma once

#include <vector>

#include "platform/core/component.h"

class PowerupTimer;
struct Message;

class PowerupTimerHandler : public Component {
 public:
  static constexpr int SPEED_INDEX = 0;
  static constexpr int FLOAT_INDEX = 1;
  static constexpr int MAGNET_INDEX = 2;

  // Index 0 speed, 1 float, 2 magnet.
  std::vector<PowerupTimer*> powerupTimer;

  void Awake() override;
  void OnDestroy() override;

  void ShowTimer(const Message& message);
};
