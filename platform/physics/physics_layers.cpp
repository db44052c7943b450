/*
 * Translates between layer names and numbers by scanning one small table, and builds layer masks
 * from names.
 */
#include "platform/physics/physics_layers.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<int, std::string_view>, 5> LAYER_NAMES{{
    {PhysicsLayers::DEFAULT, "Default"},
    {PhysicsLayers::ACTIVATOR, "Activator"},
    {PhysicsLayers::PELKA, "Pelka"},
    {PhysicsLayers::ENVIRONMENT, "Environment"},
    {PhysicsLayers::SEGMENT, "Segment"},
}};

}  // namespace

int PhysicsLayers::NameToLayer(std::string_view name) {
  for (const auto& [layer, layerName] : LAYER_NAMES)
    if (layerName == name) return layer;
  return -1;
}

std::string_view PhysicsLayers::LayerToName(int layer) {
  for (const auto& [number, layerName] : LAYER_NAMES)
    if (number == layer) return layerName;
  return {};
}

// Sets one bit per name. An unknown name gives -1 from NameToLayer, which Mask turns into no bits,
// so it adds nothing; an empty list gives 0.
uint32_t PhysicsLayers::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (std::string_view name : names) mask |= Mask(NameToLayer(name));
  return mask;
}
