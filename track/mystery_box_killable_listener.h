// The mystery box's side of a pickup: the box is no longer pending and the reward flow is told one
// was collected.
#pragma once

#include "platform/core/component.h"
#include "platform/pool/killable_listener.h"

class MysteryBoxKillableListener : public Component, public KillableListener {
 public:
  static constexpr const char* MYSTERY_BOX = "MysteryBox";

  void OnTakingDamage(int points, Killable* attacker) override;
};
