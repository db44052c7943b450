// A state machine's named variables (strings, numbers, flags, objects and arrays of those).
#pragma once

#include "platform/core/named_variables.h"
#include "platform/flow/bb_parameter.h"

class FsmVariables : public NamedVariables {};

// An action's field that is a literal or names one of its machine's variables.
template <class T>
using FsmVar = BBParameter<T>;
