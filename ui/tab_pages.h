// Glue between a tab view and its pages: page changes reported (previous,
// current) once per change, per-page entered/exited events, and page switching
// from buttons and state machines.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/flow/state_action.h"

class GameObject;
class UiTabView;

class TabPageEventDispatcher : public Component {
 public:
  Event<int32_t, int32_t> OnPageChanged;
  UiTabView* tabView = nullptr;
  int32_t currentPage = -1;
  void ForceDispatch();
  void OnEnable() override;
  void Update() override;
};

// On a page (a child of the tab view): its index is its place among its
// siblings.
class TabPageEventListener : public Component {
 public:
  Event<> OnPageEntered;
  Event<> OnPageExited;
  void PageChanged(int32_t previousPage, int32_t currentPage);
};

class TabPageSwitcher : public Component {
 public:
  int32_t pageId = 0;
  UiTabView* tabView = nullptr;
  void Switch() { Switch(pageId); }
  void Switch(int32_t id);
};

class TabViewDispatch : public StateAction {
 public:
  GameObject* tabViewDispatcher = nullptr;
  void OnEnter() override;
};

class TabViewSetPage : public StateAction {
 public:
  GameObject* tabView = nullptr;
  int pageIndex = 0;
  void OnEnter() override;
};
