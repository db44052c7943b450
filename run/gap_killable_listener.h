// A gap in the track: when the rider reaches it, announces the fall with the object that holds the
// path continuing after the gap (the gap's parent).
#pragma once

#include "platform/core/component.h"
#include "platform/pool/killable_listener.h"

class GapKillableListener : public Component, public KillableListener {
 public:
  void OnTakingDamage(int points, Killable* attacker) override;
};
