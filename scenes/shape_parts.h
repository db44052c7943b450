// A small builder for the drawn shapes of the run's world objects (the sky, pickups, scenery).
#pragma once

#include "common/shape_renderer.h"
#include "platform/core/math.h"

class GameObject;

namespace shape_parts {

// Draws `o` as a shape of `kind`, centred on it or standing on it (bottom centre).
ShapeRenderer& Look(GameObject& o, ShapeKind kind, Vec2 size, Color color, int sorting, bool centred = true);

}  // namespace shape_parts
