// Puts pooled visual effects out by template name under a container object, at once or after a delay.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/coroutine.h"
#include "platform/core/life_token.h"
#include "platform/core/math.h"

class GameObject;

class ParticlePlayer : public Component {
 public:
  // Where effects are placed. Left empty, the player's parent is used and remembered until the
  // player goes back to its pool (a pooled player gets a new parent at every spawn).
  GameObject* vfxContainer = nullptr;
  // Euler angles of the delayed effects.
  Vec3 rot{-90, 0, 0};

  // At the container's position, no rotation.
  void PlayParticle(std::string_view particleName);
  // After `delay` seconds of game time, at the container's position with rotation `rot`.
  void PlayParticle(std::string_view particleName, float delay);

  void OnDespawned() override;

 private:
  GameObject* Container();
  void Spawn(std::string_view particleName, Quat rotation);
  Coroutine PlayLater(std::string particleName, float delay);

  bool containerFromParent = false;
  // The container whose life is being watched.
  const GameObject* watched = nullptr;
  LifeToken containerLife;
};
