/*
 * Caches the canvas found for one object, keyed by its direct parent.
 */
#include "platform/ui/screen_canvas_lookup.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/screen_canvas.h"

UiScreenCanvas* ScreenCanvasLookup::Find(const GameObject& o) {
  const Transform* now = o.transform().parent();
  // A failed search is not remembered, so without a canvas each call searches again.
  if (canvas && now == parent && !canvasLife.expired()) return canvas;
  parent = now;
  canvas = o.GetComponentInParent<UiScreenCanvas>();
  canvasLife = canvas ? canvas->lifeToken() : LifeToken{};
  return canvas;
}
