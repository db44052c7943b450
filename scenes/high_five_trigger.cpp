/*
 * Checks every contact until the rider is airborne, so entering on the ground and jumping inside
 * still scores; `done` then blocks repeats until OnSpawned.
 */
#include "scenes/high_five_trigger.h"

#include "common/pelka_layers.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_layers.h"
#include "run/jump_controller.h"

void HighFiveTrigger::OnTriggerStay(Collider& other) {
  if (done || other.gameObject().layer() != PelkaLayers::PELKA) return;
  const auto* jump = other.gameObject().GetComponent<JumpController>();
  if (!jump || !jump->isAirborne) return;
  // Set before the lookup, so without counters the pass is still used up.
  done = true;
  if (RunCounters* counters = finder.Get(gameObject())) counters->AddHighFive();
}
