/*
 * On spawn, enables the BlueLightFlicker on the same object, if present.
 */
#include "scenes/warm_up_on_spawn.h"

#include "track/blue_light_flicker.h"

void WarmUpOnSpawn::OnSpawned() {
  if (auto* flicker = GetComponent<BlueLightFlicker>()) flicker->SetEnabled(true);
}
