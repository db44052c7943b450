// Places an interface object on a screen canvas: at an anchor of the canvas
// (-1..1 on each axis from the centre) plus an offset, optionally one row of a
// stack below it, and sizes its button and image: a share of the canvas width
// up to a maximum, and never shorter than a touch target in millimetres on the
// real screen.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/screen_canvas_lookup.h"

class UiScreenCanvas;

class UiScreenAnchor : public Component {
 public:
  // Fingers need at least this much.
  static constexpr float TOUCH_TARGET_MM = 9;

  Vec2 anchor{0, 0};
  Vec2 offset{0, 0};
  // Row of a stack going down from the anchor: offset.y - stackIndex * (height
  // + gap).
  float stackIndex = 0;
  float stackGap = 28;
  // 0: keep the width; otherwise this share of the canvas width, at most
  // maxWidth.
  float widthShare = 0;
  float maxWidth = 10000;
  // The height the layout is drawn for; raised to the touch target where the
  // screen needs it.
  float baseHeight = 0;
  float minHeightMm = 0;

  // Recomputes now (also done whenever the screen changes).
  void Apply();
  Vec2 appliedSize() const { return applied; }

  void Start() override { Apply(); }
  void LateUpdate() override;

 private:
  UiScreenCanvas* Canvas();
  ScreenCanvasLookup canvasLookup;
  Vec2 applied{};
  int seenRevision = -1;
};
