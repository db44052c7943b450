/*
 * Moves the map by writing or tweening local positions in x and y, leaving the depth alone.
 */
#include "levelmap/map_movers.h"

#include "platform/core/game_object.h"
#include "platform/engine/engine.h"
#include "platform/tween/transform_tweens.h"

namespace BraceUI {

namespace {

// Keeps the depth, as an anchored position would.
Vec3 At(const Transform& t, float x, float y) { return {x, y, t.localPosition().z}; }

}  // namespace

void MapMove::LocalMove(float x, float y, float duration, EaseType withEase) {
  TransformTweens::MoveLocal(engine().tweens(), transform(), At(transform(), x, y), duration).SetEase(withEase);
}

// Negates the point, unlike the overload that takes an easing: (300, 120) puts the content at
// (-300, -120).
void MapMove::LocalMove(float x, float y, float duration) {
  if (duration == 0) {
    transform().SetLocalPosition(At(transform(), -x, -y));
    return;
  }
  LocalMove(-x, -y, duration, ease);
}

void NavScreenMove::MoveRelative(Vec2 delta) {
  Vec3 p = transform().localPosition();
  transform().SetLocalPosition({p.x + delta.x, p.y + delta.y, p.z});
}

// The camera goes against the drag at a hundredth of its size: delta.x = 50 lowers x by 0.5, and
// delta.y is ignored.
void NavCameraMove::MoveRelative(Vec2 delta) {
  Vec3 p = transform().localPosition();
  transform().SetLocalPosition({p.x - delta.x / 100, p.y, p.z});
}

}  // namespace BraceUI
