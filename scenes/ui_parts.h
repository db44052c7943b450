// Small builders for the run's interface objects: a canvas, a positioned node, an anchor, a text, an
// image, a button.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_anchor.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace ui_parts {

// A canvas drawn at `sortingOrder` among the others, kept by its SortingOrderSetter.
Canvas& OrderedCanvas(GameObject& o, int32_t sortingOrder);
GameObject& Node(GameObject& parent, const std::string& name, Vec2 at);
UiText& Text(GameObject& o, float size, TextAlign align, Color color = {1, 1, 1, 1});
UiImage& Image(GameObject& o, Vec2 size, Color color, ImageShape shape = ImageShape::RoundedRect);
// Pins the object to a point of the screen's safe area (see UiAnchor); its position becomes the offset.
UiAnchor& Anchor(GameObject& o, Vec2 anchor, Vec2 fitSize = {});
// A rounded button with a bold centred label.
UiButton& Button(GameObject& parent, const std::string& name, Vec2 at, Vec2 size, const std::string& label, Color color,
                 float labelSize = 44);

}  // namespace ui_parts
