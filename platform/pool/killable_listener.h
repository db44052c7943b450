// What a killable tells the components that care about it: damage about to land, damage prevented, death.
#pragma once

class Killable;

class KillableListener {
 public:
  virtual ~KillableListener() = default;

  // Before the hit points drop, so the killable still shows the old value.
  virtual void OnTakingDamage(int /*points*/, Killable* /*attacker*/) {}
  // The killable is invincible; nothing was taken.
  virtual void OnDamagePrevented(Killable* /*attacker*/) {}
  // Hit points reached 0; the object is despawned right after.
  virtual void OnKillableDespawned() {}
};
