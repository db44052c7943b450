// A task parameter that is either a literal value or bound, by name, to a variable of a blackboard
// (or of a state machine); reads and writes go through to the variable.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/named_variables.h"

template <class T>
class BBParameter {
 public:
  BBParameter() = default;
  // Implicit, so a task's field can be given its literal directly.
  BBParameter(T literal) : literal(std::move(literal)) {}

  // Binding to a name that is not (yet) a variable reads T{} until something writes it.
  void BindTo(NamedVariables& variables, std::string name) {
    board = &variables;
    variableName = std::move(name);
    cached = nullptr;
    cachedVersion = UINT64_MAX;
  }
  void Unbind() {
    board = nullptr;
    variableName.clear();
    cached = nullptr;
  }

  bool isBound() const { return board != nullptr; }
  const std::string& name() const { return variableName; }
  // Bound to a variable that does not exist (or holds another type).
  bool isMissing() const { return board && !Resolve(); }

  T value() const {
    if (!board) return literal;
    Variable<T>* var = Resolve();
    return var ? var->value : T{};
  }
  // Bound and missing: the variable is created.
  void SetValue(T v) {
    if (!board) {
      literal = std::move(v);
      return;
    }
    if (Variable<T>* var = Resolve()) {
      var->value = std::move(v);
      return;
    }
    board->Declare<T>(variableName, std::move(v));
  }

 private:
  Variable<T>* Resolve() const {
    if (cachedVersion != board->version()) {
      cached = board->Find<T>(variableName);
      cachedVersion = board->version();
    }
    return cached;
  }

  T literal{};
  NamedVariables* board = nullptr;
  std::string variableName;
  mutable Variable<T>* cached = nullptr;
  mutable uint64_t cachedVersion = UINT64_MAX;
};
