#include "ui/animate_image_uv.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_material.h"

namespace BraceUI {

namespace {
float Wrap(double value) {
  double wrapped = value - std::floor(value);
  return static_cast<float>(wrapped >= 1.0 ? 0.0 : wrapped);
}
}  // namespace

void AnimateImageUV::Awake() {
  if (!rend) rend = GetComponent<UiImage>();
}

void AnimateImageUV::Update() {
  if (!rend) return;
  // Looked up each frame: a material may be given to or taken from the image at any time.
  auto* material = rend->gameObject().GetComponent<UiMaterial>();
  if (!material) return;
  material->mainTextureOffset = OffsetAt(engine().time().time(), scrollSpeed, direction);
}

Vec2 AnimateImageUV::OffsetAt(double gameTime, float scrollSpeed, Vec2 direction) {
  double travelled = gameTime * static_cast<double>(scrollSpeed);
  return {Wrap(direction.x * travelled), Wrap(direction.y * travelled)};
}

}  // namespace BraceUI
