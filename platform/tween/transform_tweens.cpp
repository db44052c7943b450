/*
 * Builds tweens on a Transform by giving the Tweens service a getter and a setter for one
 * property, then ties the result to the transform's game object. The callbacks hold a plain
 * Transform pointer that does not keep the object alive, so every shortcut passes its tween
 * through Linked before returning it. The caller gets the handle back and can go on changing its
 * settings.
 */
#include "platform/tween/transform_tweens.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/tween/tweens.h"

namespace {

// Working on a copy of the handle is enough, because the setters change the record it refers to.
// Without the link, a tween could go on calling its setter through a pointer to a destroyed
// transform.
Tween Linked(Tween tween, Transform& transform, bool snapping = false) {
  tween.SetLink(transform.gameObject().lifeToken());
  if (snapping) tween.SetSnapping();
  return tween;
}

}  // namespace

Tween TransformTweens::MoveLocal(Tweens& tweens, Transform& transform, Vec3 to, float duration, bool snapping) {
  Transform* t = &transform;
  return Linked(tweens.To([t] { return t->localPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, to, duration),
                transform, snapping);
}

Tween TransformTweens::MoveLocalX(Tweens& tweens, Transform& transform, float x, float duration, bool snapping) {
  Transform* t = &transform;
  // Reads the position afresh at every write and replaces x alone, so changes made to y and z
  // since the last step survive. Capturing the whole vector once would undo them.
  auto set = [t](float v) {
    Vec3 p = t->localPosition();
    p.x = v;
    t->SetLocalPosition(p);
  };
  return Linked(tweens.To([t] { return t->localPosition().x; }, set, x, duration), transform, snapping);
}

Tween TransformTweens::MoveLocalY(Tweens& tweens, Transform& transform, float y, float duration, bool snapping) {
  Transform* t = &transform;
  auto set = [t](float v) {
    Vec3 p = t->localPosition();
    p.y = v;
    t->SetLocalPosition(p);
  };
  return Linked(tweens.To([t] { return t->localPosition().y; }, set, y, duration), transform, snapping);
}

// Getter and setter must both use world space; mixing in a local one would start a parented
// transform from the wrong place.
Tween TransformTweens::Move(Tweens& tweens, Transform& transform, Vec3 to, float duration, bool snapping) {
  Transform* t = &transform;
  return Linked(tweens.To([t] { return t->position(); }, [t](Vec3 v) { t->SetPosition(v); }, to, duration), transform,
                snapping);
}

Tween TransformTweens::Rotate(Tweens& tweens, Transform& transform, Vec3 eulerTo, float duration) {
  Transform* t = &transform;
  return Linked(
      tweens.RotateEuler([t] { return t->eulerAngles(); }, [t](Vec3 e) { t->SetEulerAngles(e); }, eulerTo, duration),
      transform);
}

Tween TransformTweens::RotateLocal(Tweens& tweens, Transform& transform, Vec3 eulerTo, float duration) {
  Transform* t = &transform;
  return Linked(tweens.RotateEuler([t] { return t->localEulerAngles(); }, [t](Vec3 e) { t->SetLocalEulerAngles(e); },
                                   eulerTo, duration),
                transform);
}

// From 0, a target of 270 degrees about one axis turns 90 degrees the other way, whereas
// RotateLocal counts through all 270.
Tween TransformTweens::RotateLocalQuat(Tweens& tweens, Transform& transform, Quat to, float duration) {
  Transform* t = &transform;
  return Linked(
      tweens.RotateQuat([t] { return t->localRotation(); }, [t](Quat q) { t->SetLocalRotation(q); }, to, duration),
      transform);
}

Tween TransformTweens::ScaleLocal(Tweens& tweens, Transform& transform, Vec3 to, float duration) {
  Transform* t = &transform;
  return Linked(tweens.To([t] { return t->localScale(); }, [t](Vec3 s) { t->SetLocalScale(s); }, to, duration),
                transform);
}

Tween TransformTweens::PunchScale(Tweens& tweens, Transform& transform, Vec3 punch, float duration, int vibrato,
                                  float elasticity) {
  Transform* t = &transform;
  return Linked(tweens.Punch([t] { return t->localScale(); }, [t](Vec3 s) { t->SetLocalScale(s); }, punch, duration,
                             vibrato, elasticity),
                transform);
}

// Writes the whole local position, so it competes with a move tween on the same transform:
// whichever writes last in a frame wins.
Tween TransformTweens::PunchPosition(Tweens& tweens, Transform& transform, Vec3 punch, float duration, int vibrato,
                                     float elasticity) {
  Transform* t = &transform;
  return Linked(tweens.Punch([t] { return t->localPosition(); }, [t](Vec3 p) { t->SetLocalPosition(p); }, punch,
                             duration, vibrato, elasticity),
                transform);
}
