/*
 * Holds an object's debug properties and commands in the order they were added and finds them by
 * exact name; the first match wins when a name repeats.
 */
#include "platform/debug/debug_options_object.h"

#include <utility>

namespace {

template <class T>
const T* FindNamed(const std::vector<T>& all, std::string_view name) {
  for (const T& t : all)
    if (t.name == name) return &t;
  return nullptr;
}

}  // namespace

const DebugProperty* DebugOptionsObject::FindProperty(std::string_view name) const {
  return FindNamed(properties, name);
}

const DebugCommand* DebugOptionsObject::FindCommand(std::string_view name) const { return FindNamed(commands, name); }

void DebugOptionsObject::AddProperty(std::string name, std::function<int()> get, std::function<void(int)> set) {
  properties.push_back({std::move(name), std::move(get), std::move(set)});
}

void DebugOptionsObject::AddCommand(std::string name, std::function<std::string()> run) {
  commands.push_back({std::move(name), std::move(run)});
}

void DebugOptionsObject::Change(int& field, int value, const std::string& name) {
  if (field == value) return;
  // Stored before the event is raised, so a listener that reads the field gets the new value.
  field = value;
  PropertyChanged.Invoke(name);
}
