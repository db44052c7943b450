/*
 * Finds each listed variable by name and writes 0 directly; unknown names are skipped without
 * failing the action.
 */
#include "worldvars/reset_world_variables_action.h"

#include "platform/engine/engine.h"
#include "platform/storage/world_variable_store.h"

void ResetWorldVariablesAction::OnExecute() {
  WorldVariableStore& store = engine().worldVariables();
  for (const std::string& name : worldVariableToReset) {
    if (WorldVariable* variable = store.Find(name)) variable->SetDirect(0);
  }
  EndAction(true);
}
