// The one table of physics layer numbers and names, and the layer-mask helpers built on it.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

class PhysicsLayers {
 public:
  static constexpr int COUNT = 32;

  static constexpr int DEFAULT = 0;
  // The rider's activator; game-element spawners react to it.
  static constexpr int ACTIVATOR = 8;
  // The rider.
  static constexpr int PELKA = 9;
  // Environment trigger volumes.
  static constexpr int ENVIRONMENT = 10;
  // Ridable terrain; the rider lands only on it.
  static constexpr int SEGMENT = 11;

  static constexpr uint32_t ALL = 0xFFFFFFFFu;
  static constexpr uint32_t NONE = 0;

  // -1 when no layer has this name (exact, case-sensitive).
  static int NameToLayer(std::string_view name);
  // Empty when the layer is unnamed or out of range.
  static std::string_view LayerToName(int layer);

  static constexpr uint32_t Mask(int layer) {
    return layer >= 0 && layer < COUNT ? (1u << static_cast<unsigned>(layer)) : 0u;
  }
  static constexpr bool Contains(uint32_t mask, int layer) { return (mask & Mask(layer)) != 0; }
  // Mask of the named layers; unknown names add nothing.
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
};
