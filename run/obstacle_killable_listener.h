// An obstacle's side of damage: smashed when the hit takes exactly its remaining hit points,
// otherwise hit (and the camera shakes).
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/pool/killable_listener.h"

class Killable;

class ObstacleKillableListener : public Component, public KillableListener {
 public:
  static constexpr const char* HIT_SHAKE = "PlayerHit";

  Killable* killable = nullptr;
  Event<> obstacleHit;
  Event<> obstacleSmash;

  void Start() override;

  void OnTakingDamage(int pointsDamage, Killable* attacker) override;
  void OnDamagePrevented(Killable* attacker) override;

 private:
  Killable* OwnKillable();
};
