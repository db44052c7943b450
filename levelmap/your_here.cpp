/*
 * Places the marker at a target's spot and shows it. Show runs as soon as the move starts, so the
 * marker is visible while it travels.
 */
#include "levelmap/your_here.h"

#include "platform/core/game_object.h"
#include "platform/engine/engine.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/ui_element.h"
#include "ui/screen_utilities.h"

namespace BraceUI {

void YourHere::GoToTarget(const Component& icon, bool isTween, std::function<void()> callback) {
  // An icon without a parent node moves nothing, and the callback isn't run.
  if (Transform* node = icon.transform().parent()) Tween(*node, isTween, std::move(callback));
}

void YourHere::Tween(const Transform& target, bool isTween, std::function<void()> callback) {
  Vec3 destination = target.localPosition();
  // Adds one level of parent offset: a node at (40, 10) in a group at (0, 500) gives (40, 510).
  if (Transform* parent = target.parent()) destination = destination + parent->localPosition();
  if (isTween) {
    ::Tween t = TransformTweens::MoveLocal(engine().tweens(), transform(), destination, tweenDuration);
    t.SetEase(ease);
    // Copies of the completion lambda share this one callback instead of copying it and its state.
    auto shared = std::make_shared<std::function<void()>>(std::move(callback));
    t.OnComplete([shared] {
      if (*shared) (*shared)();
    });
  } else {
    transform().SetLocalPosition(destination);
    if (callback) callback();
  }
  Show();
}

void YourHere::Show() {
  for (UiElement* e : elements)
    if (e) e->Show(true);
  if (auto* onTop = GetComponent<LastSiblingSetter>()) onTop->SetLastSibling();
}

}  // namespace BraceUI
