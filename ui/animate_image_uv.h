// Scrolls an interface image's texture continuously, e.g. clouds or a track band behind a screen.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

class UiImage;

namespace BraceUI {

// The image's material is the UiMaterial beside its renderer; without one nothing moves.
class AnimateImageUV : public Component {
 public:
  // The image's renderer; its own object's image when left empty.
  UiImage* rend = nullptr;
  float scrollSpeed = 0.5f;
  Vec2 direction{1, 0};

  void Awake() override;
  void Update() override;

  // The offset for a game time, folded into [0, 1) texture widths so it keeps its precision in long
  // sessions (the texture repeats, so the picture is the same).
  static Vec2 OffsetAt(double gameTime, float scrollSpeed, Vec2 direction);
};

}  // namespace BraceUI
