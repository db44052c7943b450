// Plays an effect when its object comes into view. The frontend (or the scene) calls OnBecameVisible
// and OnBecameInvisible; without a window, an object taken from the pool counts as coming into view,
// because spawners put elements out as the rider's activator, at the edge of the view, reaches them.
#pragma once

#include <string>

#include "platform/core/component.h"

class ParticlePlayer;

class OnRenderTrigger : public Component {
 public:
  ParticlePlayer* particlePlayer = nullptr;
  std::string particleName;
  float delay = 0;
  // Treat every spawn from the pool as coming into view.
  bool visibleWhenSpawned = true;

  // Plays once per appearance: repeated calls while it stays visible do nothing.
  void OnBecameVisible();
  void OnBecameInvisible() { isVisible = false; }
  bool visible() const { return isVisible; }

  void OnSpawned() override;
  void OnDespawned() override { isVisible = false; }

 private:
  bool isVisible = false;
};
