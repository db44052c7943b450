/*
 * Counts distance towards the next mystery box by listening to one world variable from Awake to
 * OnDestroy.
 */
#include "run/accumulated_distance_checker.h"

#include "common/pelka_constants.h"
#include "platform/engine/engine.h"
#include "platform/storage/preferences.h"
#include "platform/storage/world_variable_store.h"
#include "run/result_variables.h"

void AccumulatedDistanceChecker::Awake() { AttachTo(engine().worldVariables().Find(variableName)); }

void AccumulatedDistanceChecker::OnDestroy() { Detach(); }

void AccumulatedDistanceChecker::UpdateValue(int newValue, int oldValue) {
  ForwardValue(newValue, oldValue);
  if (newValue < MYSTERY_BOX_DISTANCE) return;
  WorldVariable* variable = attachedVariable();
  if (!variable) return;
  // The surplus is dropped, so 15200 also restarts at 0, even when no box is requested below.
  variable->SetDirect(0);
  WorldVariable* spawned = engine().worldVariables().Find(ResultVariables::MYSTERY_BOX_SPAWNED);
  // A missing variable counts like 0 here and allows the request.
  if (!spawned || spawned->Value() == 0) engine().preferences().SetBool(PickableConstants::SPAWN_MYSTERY_BOX, true);
}
