// Where things land on screen: the world seen by the camera (half-height in world units, the 16:9
// frame in view on wide windows), and the interface's logical layout over the whole window.
#pragma once

#include <algorithm>

#include "frontend/affine.h"
#include "platform/core/math.h"
#include "platform/ui/canvas.h"

namespace frontend {

struct WorldView {
  static constexpr float ASPECT = 16.0f / 9.0f;
  // A window narrower than this (width to height) shows the camera's height squeezed instead of its
  // 16:9 width: upright, the rider keeps a playable size and still sees the track ahead.
  static constexpr float NARROWEST_ASPECT = 10.0f / 9.0f;
  // Share of the sky such a window gains above the camera's frame that goes below it instead, so the
  // rider stands nearer the middle and panels at the bottom leave her in view.
  static constexpr float TALL_DROP = 0.3f;
  // The width a window wider than 16:9 gains all goes ahead of the rider: behind her it shows no more
  // than a 16:9 window does, where the track is already taken away.

  Vec2 centre{};
  float pixelsPerUnit = 40;
  int width = 1280, height = 720;

  // The camera's half-height fills the window's height, or at least a NARROWEST_ASPECT frame's
  // width on tall windows.
  static WorldView Make(Vec2 centre, float halfHeight, int width, int height) {
    WorldView v;
    v.centre = centre;
    v.width = width;
    v.height = height;
    float h = std::max(halfHeight, 0.5f) * 2;
    v.pixelsPerUnit = std::min(static_cast<float>(height) / h, static_cast<float>(width) / (h * NARROWEST_ASPECT));
    float extraHeight = static_cast<float>(height) / v.pixelsPerUnit - h;
    if (extraHeight > 0) v.centre.y -= extraHeight * TALL_DROP;
    float extraWidth = static_cast<float>(width) / v.pixelsPerUnit - h * ASPECT;
    if (extraWidth > 0) v.centre.x += extraWidth * 0.5f;
    return v;
  }
  Affine ToPixels() const {
    return Affine::Translate({static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f}) *
           Affine::Scale({pixelsPerUnit, -pixelsPerUnit}) * Affine::Translate(-centre);
  }
  Vec2 ToScreen(Vec2 world) const { return ToPixels().Apply(world); }
  float halfWidthWorld() const { return static_cast<float>(width) * 0.5f / pixelsPerUnit; }
  float halfHeightWorld() const { return static_cast<float>(height) * 0.5f / pixelsPerUnit; }
  float left() const { return centre.x - halfWidthWorld(); }
  float right() const { return centre.x + halfWidthWorld(); }
  float bottom() const { return centre.y - halfHeightWorld(); }
  float top() const { return centre.y + halfHeightWorld(); }
  // All four edges at once, for loops that would work each out again per item.
  struct Edges {
    float left, right, bottom, top;
  };
  Edges edges() const { return {left(), right(), bottom(), top()}; }
};

// Pixels the system keeps for itself at each edge of the window (a phone's notch, rounded corners).
struct SafeInsets {
  float left = 0, top = 0, right = 0, bottom = 0;
};

struct UiView {
  // The least a canvas unit measures, so the smallest text (30 units) stays 2.5 mm tall on a
  // phone's dense screen.
  static constexpr float MIN_UNIT_MM = 2.5f / 30;
  // The least a button answers to on its shorter side, whatever it looks like.
  static constexpr float MIN_TOUCH_MM = 9;
  static constexpr float MM_PER_INCH = 25.4f;
  // The density floor never leaves fewer units than this across the shorter side (phones keep about
  // 780), so a display that reports a wild density still gets a usable layout.
  static constexpr float MIN_SHORT_SIDE = 720;

  float scale = 1;  // pixels per canvas unit
  int width = 1920, height = 1080;
  float pixelsPerMm = 96 / MM_PER_INCH;
  SafeInsets insets;

  // The shorter side spans Canvas::SHORT_SIDE units unless that would make units too small to read.
  static UiView Make(int width, int height, float dpi = 96, SafeInsets insets = {}) {
    UiView v;
    v.width = width;
    v.height = height;
    v.pixelsPerMm = (dpi > 0 ? dpi : 96) / MM_PER_INCH;
    v.insets = insets;
    float shortSide = static_cast<float>(std::min(width, height));
    float readable = std::min(MIN_UNIT_MM * v.pixelsPerMm, shortSide / MIN_SHORT_SIDE);
    v.scale = std::max(shortSide / Canvas::SHORT_SIDE, readable);
    return v;
  }
  bool portrait() const { return height > width; }
  float canvasWidth() const { return static_cast<float>(width) / scale; }
  float canvasHeight() const { return static_cast<float>(height) / scale; }
  // The safe area's edges in canvas units.
  float safeLeft() const { return -canvasWidth() * 0.5f + insets.left / scale; }
  float safeRight() const { return canvasWidth() * 0.5f - insets.right / scale; }
  float safeTop() const { return canvasHeight() * 0.5f - insets.top / scale; }
  float safeBottom() const { return -canvasHeight() * 0.5f + insets.bottom / scale; }
  // A point of the safe area: -1 left or bottom, 0 middle, 1 right or top.
  Vec2 AnchorPoint(Vec2 anchor) const {
    float midX = (safeLeft() + safeRight()) * 0.5f, midY = (safeTop() + safeBottom()) * 0.5f;
    return {midX + anchor.x * (safeRight() - safeLeft()) * 0.5f, midY + anchor.y * (safeTop() - safeBottom()) * 0.5f};
  }
  // The factor (at most 1) that fits something of this size inside the safe area with a margin.
  float FitScale(Vec2 size, float margin) const {
    float f = 1;
    if (size.x > 0) f = std::min(f, (safeRight() - safeLeft() - 2 * margin) / size.x);
    if (size.y > 0) f = std::min(f, (safeTop() - safeBottom() - 2 * margin) / size.y);
    return std::max(f, 0.05f);
  }
  // Never more than a generous button's size, whatever density the display claims.
  static constexpr float MAX_TOUCH_UNITS = 130;
  float minTouchPixels() const { return std::min(MIN_TOUCH_MM * pixelsPerMm, MAX_TOUCH_UNITS * scale); }

  // Canvas units (origin at the centre, y up) to pixels.
  Affine ToPixels() const {
    return Affine::Translate({static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f}) *
           Affine::Scale({scale, -scale});
  }
  Vec2 ToCanvas(Vec2 pixel) const {
    return {(pixel.x - static_cast<float>(width) * 0.5f) / scale,
            (static_cast<float>(height) * 0.5f - pixel.y) / scale};
  }
};

}  // namespace frontend
