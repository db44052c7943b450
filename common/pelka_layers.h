// The game's physics layers: their numbers and names, and masks built from names.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "platform/physics/physics_layers.h"

struct PelkaLayers {
  static constexpr int DEFAULT = PhysicsLayers::DEFAULT;
  // The rider's activator; game-element spawners react to it.
  static constexpr int ACTIVATOR = 8;
  // The rider.
  static constexpr int PELKA = 9;
  // Environment trigger volumes.
  static constexpr int ENVIRONMENT = 10;
  // Ridable terrain; the rider lands only on it.
  static constexpr int SEGMENT = 11;

  static constexpr std::array<std::pair<int, std::string_view>, 5> NAMES{{
      {DEFAULT, "Default"},
      {ACTIVATOR, "Activator"},
      {PELKA, "Pelka"},
      {ENVIRONMENT, "Environment"},
      {SEGMENT, "Segment"},
  }};

  // -1 when no layer has this name (exact, case-sensitive).
  static constexpr int NameToLayer(std::string_view name) {
    for (const auto& [layer, layerName] : NAMES)
      if (layerName == name) return layer;
    return -1;
  }
  // Empty when the layer is unnamed or out of range.
  static constexpr std::string_view LayerToName(int layer) {
    for (const auto& [number, layerName] : NAMES)
      if (number == layer) return layerName;
    return {};
  }
  // Mask of the named layers; unknown names add nothing.
  static constexpr uint32_t GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view name : names) mask |= PhysicsLayers::Mask(NameToLayer(name));
    return mask;
  }
};
