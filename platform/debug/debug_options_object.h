// An object whose whole-number properties and parameterless commands a tester sees in the debug
// panel. The object describes itself (a name, a getter and a setter per property; a name and an
// action per command), so the panel and the script player need no knowledge of what it holds.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/event.h"

struct DebugProperty {
  std::string name;
  std::function<int()> get;
  std::function<void(int)> set;
};

struct DebugCommand {
  std::string name;
  // Returns why the command could not do its work; empty when it did.
  std::function<std::string()> run;
};

class DebugOptionsObject {
 public:
  virtual ~DebugOptionsObject() = default;

  const std::vector<DebugProperty>& Properties() const { return properties; }
  const std::vector<DebugCommand>& Commands() const { return commands; }
  const DebugProperty* FindProperty(std::string_view name) const;
  const DebugCommand* FindCommand(std::string_view name) const;

  // Raised with the property's name whenever its value changes.
  Event<const std::string&> PropertyChanged;

 protected:
  void AddProperty(std::string name, std::function<int()> get, std::function<void(int)> set);
  void AddCommand(std::string name, std::function<std::string()> run);
  // Stores `value` in `field` and announces the change; an unchanged value is not announced.
  void Change(int& field, int value, const std::string& name);

 private:
  std::vector<DebugProperty> properties;
  std::vector<DebugCommand> commands;
};
