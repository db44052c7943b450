// Shortcuts that tween a transform's position, rotation and scale; each tween is linked to the
// transform's object, so it stops by itself when that object is destroyed.
#pragma once

#include "platform/core/math.h"
#include "platform/tween/tween.h"

class Transform;
class Tweens;

class TransformTweens {
 public:
  static Tween MoveLocal(Tweens& tweens, Transform& transform, Vec3 to, float duration, bool snapping = false);
  // One axis of the local position; the other two stay free for other tweens.
  static Tween MoveLocalX(Tweens& tweens, Transform& transform, float x, float duration, bool snapping = false);
  static Tween MoveLocalY(Tweens& tweens, Transform& transform, float y, float duration, bool snapping = false);
  static Tween Move(Tweens& tweens, Transform& transform, Vec3 to, float duration, bool snapping = false);

  // Euler angles lerped as numbers (turns beyond 360 degrees), in world or local space.
  static Tween Rotate(Tweens& tweens, Transform& transform, Vec3 eulerTo, float duration);
  static Tween RotateLocal(Tweens& tweens, Transform& transform, Vec3 eulerTo, float duration);
  // The shortest way round to a local rotation.
  static Tween RotateLocalQuat(Tweens& tweens, Transform& transform, Quat to, float duration);

  static Tween ScaleLocal(Tweens& tweens, Transform& transform, Vec3 to, float duration);
  static Tween PunchScale(Tweens& tweens, Transform& transform, Vec3 punch, float duration, int vibrato = 10,
                          float elasticity = 1);
  static Tween PunchPosition(Tweens& tweens, Transform& transform, Vec3 punch, float duration, int vibrato = 10,
                             float elasticity = 1);
};
