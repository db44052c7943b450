// Typed variables looked up by name (exact, case-sensitive): the store behind the behaviour graph's
// blackboard and the state machine's variables. Any type can be held; the usual ones are bool, int,
// float, std::string, GameObject*, SplineComputer*, std::vector<GameObject*> and pointers to components.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/log.h"

class GameObject;
class SplineComputer;

using GameObjectList = std::vector<GameObject*>;

class VariableBase {
 public:
  explicit VariableBase(std::string name) : variableName(std::move(name)) {}
  virtual ~VariableBase() = default;
  VariableBase(const VariableBase&) = delete;
  VariableBase& operator=(const VariableBase&) = delete;

  const std::string& name() const { return variableName; }
  virtual const std::type_info& type() const = 0;

 private:
  std::string variableName;
};

template <class T>
class Variable : public VariableBase {
 public:
  Variable(std::string name, T initial) : VariableBase(std::move(name)), value(std::move(initial)) {}
  const std::type_info& type() const override { return typeid(T); }
  T value;
};

// Literals map to the types the game uses: text to std::string, double to float.
template <class T>
struct StoredTypeOf {
  using type = std::decay_t<T>;
};
template <>
struct StoredTypeOf<const char*> {
  using type = std::string;
};
template <>
struct StoredTypeOf<char*> {
  using type = std::string;
};
template <size_t N>
struct StoredTypeOf<char[N]> {
  using type = std::string;
};
template <>
struct StoredTypeOf<double> {
  using type = float;
};
template <class T>
using StoredType = typename StoredTypeOf<std::remove_cvref_t<T>>::type;

class NamedVariables {
 public:
  NamedVariables() = default;
  virtual ~NamedVariables() = default;
  NamedVariables(const NamedVariables&) = delete;
  NamedVariables& operator=(const NamedVariables&) = delete;

  // Adds the variable, or returns it when it exists with this type. A name taken by another type
  // is an error; the existing variable is left alone and null is returned.
  template <class T>
  Variable<T>* Declare(std::string_view name, T initial = T{}) {
    auto it = vars.find(name);
    if (it != vars.end()) {
      auto* typed = dynamic_cast<Variable<T>*>(it->second.get());
      if (!typed) ReportTypeClash(name, *it->second, typeid(T));
      return typed;
    }
    auto var = std::make_unique<Variable<T>>(std::string(name), std::move(initial));
    Variable<T>* raw = var.get();
    vars.emplace(raw->name(), std::move(var));
    ++structureVersion;
    return raw;
  }

  // Creates the variable when missing.
  template <class V>
  void Set(std::string_view name, V&& value) {
    using T = StoredType<V>;
    if (auto* var = Find<T>(name)) {
      var->value = T(std::forward<V>(value));
      return;
    }
    if (Has(name)) {
      ReportTypeClash(name, *vars.find(name)->second, typeid(T));
      return;
    }
    Declare<T>(name, T(std::forward<V>(value)));
  }

  // The value, or T{} when the variable is missing or of another type.
  template <class T>
  T Get(std::string_view name) const {
    const Variable<T>* var = Find<T>(name);
    return var ? var->value : T{};
  }

  // Null when missing or of another type.
  template <class T>
  Variable<T>* Find(std::string_view name) const {
    auto it = vars.find(name);
    if (it == vars.end()) return nullptr;
    return dynamic_cast<Variable<T>*>(it->second.get());
  }

  bool Has(std::string_view name) const { return vars.find(name) != vars.end(); }
  template <class T>
  bool HasOfType(std::string_view name) const {
    return Find<T>(name) != nullptr;
  }
  const VariableBase* FindAny(std::string_view name) const {
    auto it = vars.find(name);
    return it == vars.end() ? nullptr : it->second.get();
  }
  size_t Count() const { return vars.size(); }
  void Clear() {
    vars.clear();
    ++structureVersion;
  }

  // Grows whenever variables are added or removed, so bound parameters know to look again.
  uint64_t version() const { return structureVersion; }

 private:
  static void ReportTypeClash(std::string_view name, const VariableBase& existing, const std::type_info& wanted) {
    Log::Error("Variable {} holds {}, not {}", name, existing.type().name(), wanted.name());
  }

  std::map<std::string, std::unique_ptr<VariableBase>, std::less<>> vars;
  uint64_t structureVersion = 0;
};
