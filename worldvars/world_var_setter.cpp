#include "worldvars/world_var_setter.h"

#include <limits>

#include "platform/engine/engine.h"
#include "platform/storage/world_variable_store.h"

void WorldVarSetter::Awake() { worldVar = engine().worldVariables().Find(worldVarName); }

void WorldVarSetter::SetWorldVariable() {
  if (!worldVar) return;
  // A variable at the int maximum stays there instead of wrapping round.
  int value = worldVar->Value();
  worldVar->SetIfAllowed(value == std::numeric_limits<int>::max() ? value : value + 1);
}

void WorldVarSetter::SetWorldVariable(int value) {
  if (WorldVariable* variable = engine().worldVariables().Find(worldVarName)) variable->SetIfAllowed(value);
}
