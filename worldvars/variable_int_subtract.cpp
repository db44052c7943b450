#include "worldvars/variable_int_subtract.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/engine/engine.h"
#include "platform/storage/world_variable_store.h"

void VariableIntSubtract::OnEnter() {
  if (WorldVariable* variable = engine().worldVariables().Find(worldVariableName.value())) {
    // Worked out wide so a large amount cannot wrap round to a large balance.
    int64_t result = static_cast<int64_t>(variable->Value()) - newValue.value();
    result = std::clamp<int64_t>(result, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    variable->SetDirect(static_cast<int>(result));
  }
  Finish();
}

void VariableIntSubtract::ResetDefaults() {
  worldVariableName = FsmVar<std::string>();
  newValue = FsmVar<int>(0);
}
