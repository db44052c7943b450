// A behaviour graph's named variables; components that feed the graph keep a reference to it.
#pragma once

#include "platform/core/named_variables.h"

class Blackboard : public NamedVariables {};
