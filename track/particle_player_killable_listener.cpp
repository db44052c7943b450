/*
 * Raises the collision event on each hit, ignoring the points and the attacker.
 */
#include "track/particle_player_killable_listener.h"

void ParticlePlayerKillableListener::OnTakingDamage(int, Killable*) { onCollision.Invoke(); }
