/*
 * Looks the variable up by name at each check; an unknown name gives false.
 */
#include "worldvars/check_world_variable.h"

#include "platform/engine/engine.h"
#include "platform/storage/world_variable_store.h"

bool CheckWorldVariable::Check() {
  WorldVariable* variable = engine().worldVariables().Find(worldVarName.value());
  return variable && variable->Value() > 0;
}
