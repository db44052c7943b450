// Physics layer numbers and the layer-mask helpers; the game names its own layers.
#pragma once

#include <cstdint>

class PhysicsLayers {
 public:
  static constexpr int COUNT = 32;
  static constexpr int DEFAULT = 0;
  static constexpr uint32_t ALL = 0xFFFFFFFFu;
  static constexpr uint32_t NONE = 0;

  static constexpr uint32_t Mask(int layer) {
    return layer >= 0 && layer < COUNT ? (1u << static_cast<unsigned>(layer)) : 0u;
  }
  static constexpr bool Contains(uint32_t mask, int layer) { return (mask & Mask(layer)) != 0; }
};
