// Shows the elements of a list one after another: each starts its show
// animation when the one before it has finished its own.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"

class GameObject;
class UiElement;

class ListCascadeInMotion : public Component {
 public:
  Event<> OnCascadeComplete;
  std::vector<GameObject*> elements;
  GameObject* target = nullptr;

  void CascadeIn() { CascadeIn(elements); }
  void CascadeIn(const std::vector<GameObject*>& list);
  void Show();
  // elements <- the target and all its descendants, depth first.
  void Populate();
  static UiElement* GetUIElement(GameObject& object);
};
