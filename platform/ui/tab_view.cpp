/*
 * Keeps one child page active and runs down the timer behind slide().
 */
#include "platform/ui/tab_view.h"

#include "platform/core/engine_core.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"

int UiTabView::pageCount() const { return transform().childCount(); }

void UiTabView::SetPage(int index, bool animate) {
  if (index < 0 || index >= pageCount()) return;
  if (animate && index != page) {
    // Going forward, slide() starts at 1 and falls to 0; going back, it rises from -1.
    slideDirection = index > page ? 1.0f : -1.0f;
    slideLeft = SLIDE_SECONDS;
  }
  // The page switches at once, even when animated; only the timer runs on.
  page = index;
  ShowOnly(index);
}

void UiTabView::Start() { ShowOnly(page); }

void UiTabView::Update() {
  if (slideLeft > 0) slideLeft -= static_cast<float>(core().time().unscaledDeltaTime());
}

void UiTabView::ShowOnly(int index) {
  for (int i = 0; i < pageCount(); ++i) transform().GetChild(i)->gameObject().SetActive(i == index);
}
