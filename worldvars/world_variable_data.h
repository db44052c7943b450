// The data of a world variable's change message: the value after and before the assignment.
#pragma once

namespace BraceUI {

template <class T>
struct WorldVariableData {
  T newValue{};
  T oldValue{};
};

}  // namespace BraceUI
