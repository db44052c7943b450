// Lets buttons and scene events set a world variable: add one, or set a given value, both subject to
// the variable's change mode.
#pragma once

#include <string>

#include "platform/core/component.h"

class WorldVariable;

class WorldVarSetter : public Component {
 public:
  std::string worldVarName;
  // Looked up once, when the component wakes.
  WorldVariable* worldVar = nullptr;

  void Awake() override;

  void SetWorldVariable();
  // Looks the name up again, so it also reaches a variable added after waking.
  void SetWorldVariable(int value);
};
