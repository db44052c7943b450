// The rider's side of damage: any hit that gets through ends the run.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/pool/killable_listener.h"

class Killable;

class Health : public Component, public KillableListener {
 public:
  Killable* myKillable = nullptr;
  // The run graph's signal that the rider has crashed.
  Event<> onDeath;

  void Awake() override;

  // Wired to powerup and effect events; the rider always deals one point.
  void ToggleInvulnerable(bool value);

  void OnTakingDamage(int points, Killable* attacker) override;
};
