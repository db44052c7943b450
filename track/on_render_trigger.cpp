/*
 * One visibility flag limits the effect to a single start per appearance.
 */
#include "track/on_render_trigger.h"

#include "track/particle_player.h"

void OnRenderTrigger::OnBecameVisible() {
  if (isVisible) return;
  isVisible = true;
  if (particlePlayer) particlePlayer->PlayParticle(particleName, delay);
}

void OnRenderTrigger::OnSpawned() {
  // Cleared first, since a flag still set would make the call below return without playing.
  isVisible = false;
  if (visibleWhenSpawned) OnBecameVisible();
}
