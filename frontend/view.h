// Where things land on screen: the world seen by the camera (half-height in world units, the 16:9
// frame always in view), and the interface's 1920 x 1080 logical layout fitted inside the window.
#pragma once

#include <algorithm>

#include "frontend/affine.h"
#include "platform/ui/canvas.h"
#include "platform/core/math.h"

namespace frontend {

struct WorldView {
  static constexpr float ASPECT = 16.0f / 9.0f;

  Vec2 centre{};
  float pixelsPerUnit = 40;
  int width = 1280, height = 720;

  // The camera's half-height fills the window's height, or the 16:9 frame's width on tall windows.
  static WorldView Make(Vec2 centre, float halfHeight, int width, int height) {
    WorldView v;
    v.centre = centre;
    v.width = width;
    v.height = height;
    float h = std::max(halfHeight, 0.5f) * 2;
    v.pixelsPerUnit = std::min(static_cast<float>(height) / h, static_cast<float>(width) / (h * ASPECT));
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
};

struct UiView {
  float scale = 1;
  int width = 1920, height = 1080;

  static UiView Make(int width, int height) {
    UiView v;
    v.width = width;
    v.height = height;
    v.scale = std::min(static_cast<float>(width) / Canvas::WIDTH, static_cast<float>(height) / Canvas::HEIGHT);
    return v;
  }
  // Canvas units (origin at the centre, y up) to pixels.
  Affine ToPixels() const {
    return Affine::Translate({static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f}) *
           Affine::Scale({scale, -scale});
  }
  Vec2 ToCanvas(Vec2 pixel) const {
    return {(pixel.x - static_cast<float>(width) * 0.5f) / scale, (static_cast<float>(height) * 0.5f - pixel.y) / scale};
  }
};

}  // namespace frontend
