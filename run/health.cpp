/*
 * Registers with the Killable beside it and raises onDeath for each damage report, whatever the
 * points; it keeps no hit count.
 */
#include "run/health.h"

#include "platform/core/game_object.h"
#include "platform/pool/killable.h"

void Health::Awake() {
  myKillable = GetComponent<Killable>();
  if (myKillable) myKillable->AddListener(this);
}

void Health::ToggleInvulnerable(bool value) {
  if (!myKillable) return;
  myKillable->isInvincible = value;
  myKillable->attackPoints = 1;
}

void Health::OnTakingDamage(int, Killable*) { onDeath.Invoke(); }
