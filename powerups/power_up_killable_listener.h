// A pickup's side of being touched: announces the powerup, by the killable's name, over the bus.
#pragma once

#include "platform/core/component.h"
#include "platform/pool/killable_listener.h"

class PowerUpKillableListener : public Component, public KillableListener {
 public:
  void OnTakingDamage(int points, Killable* attacker) override;
};
