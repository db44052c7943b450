// Pins an interface object to a point of the screen's safe area (a corner, the middle of an edge, the
// centre), so the heads-up display keeps to the window's edges whatever its shape. The object's local
// position is then its offset from that point, in canvas units. A frame that may not fit a narrow
// screen gives its size and is shrunk (never grown) to fit inside the safe area.
#pragma once

#include <optional>

#include "platform/core/component.h"
#include "platform/core/math.h"

struct UiPlacement {
  // -1 is the left or bottom edge, 0 the middle, 1 the right or top edge.
  Vec2 anchor{};
  Vec2 offset{};
};

class UiAnchor : public Component {
 public:
  Vec2 anchor{};
  // On screens taller than wide, when set: another anchor, and an offset instead of the local position.
  std::optional<UiPlacement> portrait;
  // Zero: kept at its size.
  Vec2 fitSize{};
  float fitMargin = 24;
};
