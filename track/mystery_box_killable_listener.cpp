#include "track/mystery_box_killable_listener.h"

#include "platform/engine.h"
#include "platform/preferences.h"
#include "platform/world_variable.h"
#include "platform/world_variable_store.h"
#include "run/pelka_constants.h"

void MysteryBoxKillableListener::OnTakingDamage(int, Killable*) {
  engine().preferences().SetBool(PickableConstants::PENDING_MYSTERY_BOX, false);
  if (WorldVariable* box = engine().worldVariables().Find(MYSTERY_BOX)) box->SetDirect(1);
}
