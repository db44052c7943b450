/*
 * Chains elements through their show-finished events. CascadeIn links each element to the next,
 * lets the last raise OnCascadeComplete and then shows the first; the rest follows from the
 * events. Populate can fill the stored list from an object tree beforehand.
 */
#include "ui/list_cascade.h"

#include "platform/core/game_object.h"
#include "platform/ui/ui_element.h"

namespace {

void AddTree(GameObject& o, std::vector<GameObject*>& out) {
  out.push_back(&o);
  for (Transform* child : o.transform().children()) AddTree(child->gameObject(), out);
}

}  // namespace

UiElement* ListCascadeInMotion::GetUIElement(GameObject& object) {
  if (auto* e = object.GetComponent<UiElement>()) return e;
  return object.GetComponentInChildren<UiElement>(true);
}

void ListCascadeInMotion::CascadeIn(const std::vector<GameObject*>& list) {
  if (list.empty()) {
    // Nothing to wait for, so completion is reported at once.
    OnCascadeComplete.Invoke();
    return;
  }
  for (size_t i = 0; i + 1 < list.size(); ++i) {
    UiElement* here = GetUIElement(*list[i]);
    UiElement* next = GetUIElement(*list[i + 1]);
    if (!here) continue;
    // Removes the link of an earlier cascade, which would otherwise show the next element twice;
    // other listeners on this event go too.
    here->onShowFinished.Clear();
    if (next) here->onShowFinished.Add([next] { next->Show(); }, this);
  }
  // Added beside the earlier listeners, as the cascade has always done.
  if (UiElement* last = GetUIElement(*list.back()))
    last->onShowFinished.Add([this] { OnCascadeComplete.Invoke(); }, this);
  // Comes after the linking, so that even a show that finishes at once finds its successor.
  if (UiElement* first = GetUIElement(*list.front())) first->Show();
}

void ListCascadeInMotion::Show() {
  if (elements.empty()) return;
  if (UiElement* e = GetUIElement(*elements.front())) e->Show();
}

void ListCascadeInMotion::Populate() {
  elements.clear();
  if (target) AddTree(*target, elements);
}
