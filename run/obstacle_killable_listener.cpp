/*
 * Listens to the Killable on its own object and turns damage reports into one of two events, smash
 * or hit; only a hit also shakes the camera.
 */
#include "run/obstacle_killable_listener.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/pool/killable.h"
#include "platform/view/follow_camera.h"

void ObstacleKillableListener::Start() {
  killable = GetComponent<Killable>();
  if (killable) killable->AddListener(this);
}

// A pooled obstacle can be hit in the frame it is spawned, before it has started.
Killable* ObstacleKillableListener::OwnKillable() {
  if (!killable) killable = GetComponent<Killable>();
  return killable;
}

void ObstacleKillableListener::OnTakingDamage(int pointsDamage, Killable*) {
  Killable* own = OwnKillable();
  // The match is exact: with 3 hit points left, a blow of 3 smashes, while a blow of 2 takes the
  // hit branch.
  if (own && pointsDamage == own->hitPoints) {
    obstacleSmash.Invoke();
    return;
  }
  obstacleHit.Invoke();
  if (FollowCamera* camera = engine().scenes().FindObjectOfType<FollowCamera>()) camera->Shake(HIT_SHAKE);
}

void ObstacleKillableListener::OnDamagePrevented(Killable*) { Log::Info("Invulnerable"); }
