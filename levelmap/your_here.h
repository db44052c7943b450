// The you-are-here marker of the map: it travels (tweened or at once) to the
// node of a level icon and, with a LastSiblingSetter beside it, is drawn on top of the map.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/tween/ease.h"

class Transform;
class UiElement;

namespace BraceUI {

class YourHere : public Component {
 public:
  std::vector<UiElement*> elements;
  float tweenDuration = 0.6f;
  EaseType ease = EaseType::InOutSine;

  // Goes to the node the icon stands on.
  void GoToTarget(const Component& icon, bool isTween, std::function<void()> callback = {});
  // Goes to the target's place in the map content (its parent's position plus its own); the
  // callback runs on arrival, at once when not tweened.
  void Tween(const Transform& target, bool isTween, std::function<void()> callback = {});
  void Show();
  void TweenToLastUnlocked() {}
};

}  // namespace BraceUI
