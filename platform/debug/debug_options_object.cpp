#include "platform/debug/debug_options_object.h"

#include <utility>

const DebugProperty* DebugOptionsObject::FindProperty(std::string_view name) const {
  for (const DebugProperty& p : properties)
    if (p.name == name) return &p;
  return nullptr;
}

const DebugCommand* DebugOptionsObject::FindCommand(std::string_view name) const {
  for (const DebugCommand& c : commands)
    if (c.name == name) return &c;
  return nullptr;
}

void DebugOptionsObject::AddProperty(std::string name, std::function<int()> get, std::function<void(int)> set) {
  properties.push_back({std::move(name), std::move(get), std::move(set)});
}

void DebugOptionsObject::AddCommand(std::string name, std::function<std::string()> run) {
  commands.push_back({std::move(name), std::move(run)});
}

void DebugOptionsObject::Change(int& field, int value, const std::string& name) {
  if (field == value) return;
  field = value;
  PropertyChanged.Invoke(name);
}
