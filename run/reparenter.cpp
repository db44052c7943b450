/*
 * Both moves share MoveUnder; a null parent stops Reparent, but Unparent passes null on.
 */
#include "run/reparenter.h"

#include "platform/core/game_object.h"

void Reparenter::Reparent() {
  if (!parent) return;
  MoveUnder(parent, parentPos);
}

void Reparenter::Unparent() { MoveUnder(unparent, unparentPos); }

void Reparenter::MoveUnder(GameObject* newParent, Vec3 localPosition) {
  gameObject().SetParent(newParent, true);
  Transform& t = transform();
  // Scale and position are relative to the parent, so they are written after the parent has
  // changed.
  t.SetLocalScale(Vec3::One());
  t.SetLocalPosition(localPosition);
}
