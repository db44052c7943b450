// An image of the interface: a coloured shape with a fill fraction (timers, bars, stars, buttons).
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

enum class ImageShape { Rect, RoundedRect, Circle, Star, Ring };

class UiImage : public Component {
 public:
  Vec2 size{100, 100};
  Color color{1, 1, 1, 1};
  ImageShape shape = ImageShape::Rect;
  // 0..1: share drawn, from the left (rects) or clockwise from the top (circles and rings).
  float fillAmount = 1;
  std::string icon;  // optional symbol drawn inside ("coin", "gem", "pause", ...)
};
