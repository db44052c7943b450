#include "platform/ui/scroll_view.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"

float UiScrollView::maxOffset() const {
  float visible = vertical ? viewport.y : viewport.x;
  return std::max(0.0f, contentLength - visible);
}

void UiScrollView::SetOffset(float value) {
  offset = std::clamp(value, 0.0f, maxOffset());
  if (transform().childCount() == 0) return;
  // The content's start sits at the viewport's top (or left) edge; scrolling
  // moves it up (or left).
  Transform& content = *transform().GetChild(0);
  Vec3 p = content.localPosition();
  if (vertical)
    p.y = viewport.y * 0.5f + offset;
  else
    p.x = -viewport.x * 0.5f - offset;
  content.SetLocalPosition(p);
}

void UiScrollCenter::CenterOn(const GameObject& item) {
  if (!scrollView || scrollView->transform().childCount() == 0) return;
  // The item may stand deep inside the content (an icon on a node of a world).
  const Transform& content = *scrollView->transform().GetChild(0);
  Vec3 at = content.InverseTransformPoint(item.transform().position());
  // Items lie downwards (negative y) or rightwards (positive x) from the
  // content's start.
  float along = scrollView->vertical ? -at.y : at.x;
  float half = (scrollView->vertical ? scrollView->viewport.y : scrollView->viewport.x) * 0.5f;
  float current = scrollView->scrollOffset();
  float range = scrollView->maxOffset();
  // In shares of the scrollable range, as a scroll bar shows it.
  float difference = current - (along - half);
  float normalizedDifference = range > 0 ? difference / range : 0;
  float position = range > 0 ? current / range : 0;
  float next = position - normalizedDifference;
  float clamped = std::clamp(next, 0.0f, 1.0f);
  Log::Info("Difference: {}", difference);
  Log::Info("Normalized difference: {}", normalizedDifference);
  Log::Info("New normalized position: {}", next);
  Log::Info("Clamped normalized position: {}", clamped);
  scrollView->SetOffset(clamped * range);
}
