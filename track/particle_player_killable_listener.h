// Tells the scene when its killable is hit, so an effect can play (wired to a ParticlePlayer).
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/pool/killable_listener.h"

class ParticlePlayerKillableListener : public Component, public KillableListener {
 public:
  Event<> onCollision;

  void OnTakingDamage(int points, Killable* attacker) override;
};
