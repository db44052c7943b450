/*
 * Turns anchor, offset and row into a size and local position for the current canvas. Apply stores
 * the canvas revision it used, so LateUpdate repeats the work only after that revision changes.
 */
#include "platform/ui/ui_screen_anchor.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/screen_canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"

UiScreenCanvas* UiScreenAnchor::Canvas() { return canvasLookup.Find(gameObject()); }

void UiScreenAnchor::LateUpdate() {
  UiScreenCanvas* canvas = Canvas();
  if (canvas && canvas->revision() != seenRevision) Apply();
}

void UiScreenAnchor::Apply() {
  UiScreenCanvas* canvas = Canvas();
  if (!canvas) return;
  seenRevision = canvas->revision();
  Vec2 half = canvas->size() * 0.5f;
  UiButton* button = GetComponent<UiButton>();
  UiImage* image = GetComponent<UiImage>();
  Vec2 size = button ? button->size : image ? image->size : Vec2{0, 0};
  if (widthShare > 0) size.x = std::min(canvas->size().x * widthShare, maxWidth);
  if (baseHeight > 0) size.y = baseHeight;
  // Comes after baseHeight so that the touch minimum wins over the drawn height.
  if (minHeightMm > 0) size.y = std::max(size.y, canvas->MillimetresToUnits(minHeightMm));
  applied = size;
  if (button) button->size = size;
  if (image) image->size = size;
  // Uses the final height, so rows never overlap: with anchor.y 1, half.y 500, no offset, height
  // 100 and gap 28, row 2 lies at 500 - 2 * 128 = 244.
  float y = anchor.y * half.y + offset.y - stackIndex * (size.y + stackGap);
  Vec3 p = transform().localPosition();
  transform().SetLocalPosition({anchor.x * half.x + offset.x, y, p.z});
}
