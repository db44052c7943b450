// The material of an interface image: the texture it draws and where that texture starts, in texture
// widths (the frontend wraps it), so backgrounds can scroll without moving the image.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

class UiMaterial : public Component {
 public:
  static constexpr const char* MAIN_TEX = "_MainTex";

  std::string texture;
  Vec2 mainTextureOffset;
  Vec2 mainTextureScale{1, 1};
};
