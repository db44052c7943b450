// Moves its object under one of two configured parents, at a configured local position.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

class GameObject;

class Reparenter : public Component {
 public:
  GameObject* parent = nullptr;
  // Null: Unparent() moves the object to the scene root.
  GameObject* unparent = nullptr;
  Vec3 parentPos{};
  Vec3 unparentPos{};

  void Reparent();
  void Unparent();

 private:
  void MoveUnder(GameObject* newParent, Vec3 localPosition);
};
