/*
 * Clears the pending preference and raises the world variable when the box takes damage, whatever
 * the points or the attacker.
 */
#include "track/mystery_box_killable_listener.h"

#include "common/pelka_constants.h"
#include "platform/engine/engine.h"
#include "platform/storage/preferences.h"
#include "platform/storage/world_variable.h"
#include "platform/storage/world_variable_store.h"

void MysteryBoxKillableListener::OnTakingDamage(int, Killable*) {
  // Done whether or not the variable exists, so GameElementSpawner does not take a collected box
  // for one still due.
  engine().preferences().SetBool(PickableConstants::PENDING_MYSTERY_BOX, false);
  if (WorldVariable* box = engine().worldVariables().Find(MYSTERY_BOX)) box->SetDirect(1);
}
