/*
 * Adds a new ShapeRenderer to the object on each call, fills in its fields and returns it for
 * further changes.
 */
#include "scenes/shape_parts.h"

#include "platform/core/game_object.h"

namespace shape_parts {

ShapeRenderer& Look(GameObject& o, ShapeKind kind, Vec2 size, Color color, int sorting, bool centred) {
  auto* look = o.AddComponent<ShapeRenderer>();
  look->kind = kind;
  look->size = size;
  look->color = color;
  look->sortingOrder = sorting;
  look->centred = centred;
  return *look;
}

}  // namespace shape_parts
