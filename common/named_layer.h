// A physics layer that a component's settings give by name: the name is looked up once, at its first
// use after being set, so a contact compares numbers.
#pragma once

#include <string>
#include <string_view>

#include "common/pelka_layers.h"

class NamedLayer {
 public:
  NamedLayer& operator=(std::string_view value) {
    name = value;
    resolved = false;
    return *this;
  }
  bool operator==(std::string_view other) const { return name == other; }
  const std::string& str() const { return name; }

  // The layer's number; -1 for a name no layer has.
  int layer() {
    if (!resolved) {
      number = PelkaLayers::NameToLayer(name);
      resolved = true;
    }
    return number;
  }

 private:
  std::string name;
  int number = -1;
  bool resolved = false;
};
