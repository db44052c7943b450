// Small layout and camera helpers of the screens: a rectangle's movement per frame, drawing order
// among siblings and canvases, and orthographic sizes that keep a width or a pixel density.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"

class Canvas;

// Raises OnPositionDelta with how far its object moved since the last frame, when it moved.
class AnchoredPositionDelta : public Component {
 public:
  Event<Vec2> OnPositionDelta;
  void Start() override;
  void Update() override;

 private:
  Vec2 previousAnchorPosition{};
};

class LastSiblingSetter : public Component {
 public:
  // Drawn on top of its siblings.
  void SetLastSibling();
};

class SortingOrderSetter : public Component {
 public:
  int32_t sortingOrder = 0;
  void SetSortingOrder(int32_t order);
  void SetSortingOrder() { SetSortingOrder(sortingOrder); }
  void ClearSortingOrder() { SetSortingOrder(0); }
};

enum class ScreenOrientation { Landscape = 0, Portrait = 1, Unknown = 2 };

// Keeps targetWidth pixels of content across the screen's width.
class ScaleWidthCamera : public Component {
 public:
  int32_t targetWidth = 640;
  float pixelsToUnits = 100;
  ScreenOrientation orientation = ScreenOrientation::Landscape;
  float orthographicSize = 5;

  // 4:3 screens (exactly 0.75 wide for tall) get more room than the others.
  static int32_t TargetWidthFor(Vec2 screen, ScreenOrientation orientation);
  static float OrthographicSizeFor(Vec2 screen, int32_t targetWidth, float pixelsToUnits);
  void Choose(Vec2 screen) { targetWidth = TargetWidthFor(screen, orientation); }
  void Fit(Vec2 screen) { orthographicSize = OrthographicSizeFor(screen, targetWidth, pixelsToUnits); }
};

// One world unit is pixelsToUnits screen pixels.
class PixelDensityCamera : public Component {
 public:
  float pixelsToUnits = 100;
  float orthographicSize = 5;
  void Fit(Vec2 screen) { orthographicSize = screen.y / pixelsToUnits * 0.5f; }
};
