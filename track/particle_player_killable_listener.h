// Tells the scene when its killable is hit, so an effect can play (wired to a ParticlePlayer).
#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/killable_listener.h"

class ParticlePlayerKillableListener : public Component, public KillableListener {
 public:
  Event<> onCollision;

  void OnTakingDamage(int points, Killable* attacker) override;
};
