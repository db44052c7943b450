/*
 * Polls the tab view on each Update and reports a change of page with the old and new index; a
 * listener on a page compares both with its own place among its siblings. The state actions finish
 * at once, even with no component to act on.
 */
#include "ui/tab_pages.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/tab_view.h"

void TabPageEventDispatcher::ForceDispatch() {
  // The stored page is left as it is: with page 2 unchanged this sends (2, 2), which makes page
  // 2's listener raise exited, then entered.
  if (tabView) OnPageChanged.Invoke(currentPage, tabView->currentPage());
}

void TabPageEventDispatcher::OnEnable() {
  Log::Info("EnableEventDispatcher");
  if (tabView) currentPage = tabView->currentPage();
}

void TabPageEventDispatcher::Update() {
  if (!tabView || tabView->currentPage() == currentPage) return;
  int32_t now = tabView->currentPage();
  // `now` is read before the handlers run, so if one of them switches pages, the next Update still
  // sees a difference and reports it.
  OnPageChanged.Invoke(currentPage, now);
  currentPage = now;
}

void TabPageEventListener::PageChanged(int32_t previousPage, int32_t currentPage) {
  // A page without a parent counts as index 0.
  int32_t index = 0;
  if (GameObject* parent = gameObject().parent()) {
    const auto& siblings = parent->transform().children();
    for (size_t i = 0; i < siblings.size(); ++i)
      if (&siblings[i]->gameObject() == &gameObject()) index = static_cast<int32_t>(i);
  }
  Log::Info("previous: {} currentPage: {}", previousPage, currentPage);
  Log::Info("PageChanged{}", index);
  if (previousPage == index) OnPageExited.Invoke();
  if (currentPage == index) OnPageEntered.Invoke();
}

void TabPageSwitcher::Switch(int32_t id) {
  if (tabView) tabView->SetPage(id);
}

void TabViewDispatch::OnEnter() {
  if (auto* d = tabViewDispatcher ? tabViewDispatcher->GetComponent<TabPageEventDispatcher>() : nullptr)
    d->ForceDispatch();
  Finish();
}

void TabViewSetPage::OnEnter() {
  if (auto* v = tabView ? tabView->GetComponent<UiTabView>() : nullptr) v->SetPage(pageIndex, true);
  Finish();
}
