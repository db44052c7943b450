/*
 * Works out per-frame movement, drawing order and camera sizes for the screens. Movement is
 * measured against the position kept by Start and then by each Update, while the camera functions
 * depend only on their arguments.
 */
#include "ui/screen_utilities.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"

namespace {

Vec2 Anchored(const Transform& t) { return {t.localPosition().x, t.localPosition().y}; }

}  // namespace

void AnchoredPositionDelta::Start() { previousAnchorPosition = Anchored(transform()); }

void AnchoredPositionDelta::Update() {
  Vec2 now = Anchored(transform());
  Vec2 delta{now.x - previousAnchorPosition.x, now.y - previousAnchorPosition.y};
  // Stored before the event, so a move made by a listener is reported on the next update.
  previousAnchorPosition = now;
  if (delta.x != 0 || delta.y != 0) OnPositionDelta.Invoke(delta);
}

void LastSiblingSetter::SetLastSibling() {
  if (GameObject* parent = gameObject().parent()) transform().SetSiblingIndex(parent->transform().childCount() - 1);
}

void SortingOrderSetter::SetSortingOrder(int32_t order) {
  if (auto* canvas = GetComponent<Canvas>()) canvas->sortingOrder = order;
}

int32_t ScaleWidthCamera::TargetWidthFor(Vec2 screen, ScreenOrientation orientation) {
  bool portrait = orientation == ScreenOrientation::Portrait;
  // A 768 by 1024 screen gives exactly 0.75, so 720 in portrait.
  if (screen.y > 0 && screen.x / screen.y == 0.75f) return portrait ? 720 : 1140;
  return portrait ? 640 : 960;
}

float ScaleWidthCamera::OrthographicSizeFor(Vec2 screen, int32_t targetWidth, float pixelsToUnits) {
  if (screen.x <= 0 || pixelsToUnits <= 0) return 0;
  // For 1080 by 1920, width 640 and 100 pixels per unit: 1137.8 rounds to 1138, giving 5.69.
  return std::round(screen.y * static_cast<float>(targetWidth) / screen.x) / pixelsToUnits * 0.5f;
}
