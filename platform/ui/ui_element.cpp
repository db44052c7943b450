/*
 * Drives an element's amount between 0 and 1 and keeps the registry's lists in step with it. Show
 * and Hide record a start, an end and a duration, then Update advances amount each frame and
 * raises the finishing event. Instant calls skip Update and finish on the spot. Elements join the
 * registry on construction, so a lookup by name works before Awake has run.
 */
#include "platform/ui/ui_element.h"

#include <algorithm>

#include "platform/core/engine_core.h"
#include "platform/core/game_object.h"

UiElement::UiElement() { EngineCore::Current().Get<UiElementRegistry>().Add(this); }

UiElement::~UiElement() {
  // At shutdown the engine core, or the registry in it, may already be gone, so both are checked
  // before use.
  if (!EngineCore::HasCurrent()) return;
  if (auto* registry = EngineCore::Current().Find<UiElementRegistry>()) registry->Remove(this);
}

void UiElement::Awake() {
  if (!startHidden) return;
  startHidden = false;
  visible = false;
  amount = 0;
  gameObject().SetActive(false);
}

void UiElement::Show(bool instant) {
  visible = true;
  gameObject().SetActive(true);
  onShowStarted.Invoke();
  if (instant || showDuration <= 0 || core().Get<UiElementRegistry>().instantAnimations) {
    amount = 1;
    SetAnimating(false);
    onShowFinished.Invoke();
    return;
  }
  // A show that interrupts a hide at 0.4 carries on from 0.4 without a jump; a fully shown element
  // replays from 0.
  from = amount < 1 ? amount : 0;
  amount = from;
  to = 1;
  elapsed = 0;
  duration = showDuration;
  SetAnimating(true);
}

void UiElement::Hide(bool instant) {
  visible = false;
  // Only Update advances an animation, so an element on an inactive object is finished at once
  // instead of waiting for frames.
  if (instant || hideDuration <= 0 || !gameObject().activeInHierarchy() ||
      core().Get<UiElementRegistry>().instantAnimations) {
    amount = 0;
    SetAnimating(false);
    gameObject().SetActive(false);
    onHideFinished.Invoke();
    return;
  }
  from = amount;
  to = 0;
  elapsed = 0;
  duration = hideDuration;
  SetAnimating(true);
}

void UiElement::Update() {
  if (!animating) return;
  elapsed += core().time().unscaledDeltaTime();
  // duration is above 0 here because Show and Hide finish at once otherwise. Hiding from 1 over
  // 0.2 s, an elapsed 0.05 s gives t = 0.25 and amount = 0.75.
  float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
  amount = from + (to - from) * t;
  if (t < 1) return;
  // The state is settled before the events, so a listener that calls Show or Hide starts a new
  // animation that this call does not cancel.
  SetAnimating(false);
  if (visible) {
    onShowFinished.Invoke();
    return;
  }
  gameObject().SetActive(false);
  onHideFinished.Invoke();
}

void UiElementRegistry::Show(std::string_view name, bool instant) {
  // Goes by index and rereads the size, because Show raises events whose listeners may create
  // elements and make the vector reallocate.
  for (size_t i = 0; i < elements.size(); ++i)
    if (elements[i]->elementName == name) elements[i]->Show(instant);
}

void UiElementRegistry::Hide(std::string_view name, bool instant) {
  for (size_t i = 0; i < elements.size(); ++i)
    if (elements[i]->elementName == name) elements[i]->Hide(instant);
}

void UiElement::SetAnimating(bool value) {
  // Ignoring an unchanged value keeps each element in the animating list at most once.
  if (animating == value) return;
  animating = value;
  if (auto* registry = core().Find<UiElementRegistry>()) registry->MarkAnimating(this, value);
}

void UiElementRegistry::MarkAnimating(UiElement* e, bool value) {
  if (value)
    animatingElements.push_back(e);
  else
    std::erase(animatingElements, e);
}

UiElement* UiElementRegistry::Find(std::string_view name) const {
  for (UiElement* e : elements)
    if (e->elementName == name) return e;
  return nullptr;
}
