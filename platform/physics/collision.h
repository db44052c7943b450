// What a collision handler is told about a contact: the other collider and the contact geometry.
#pragma once

#include <array>

#include "platform/core/math.h"

class Collider;
class GameObject;
class Rigidbody;

struct Collision {
  static constexpr int MAX_POINTS = 2;

  // The other party: its collider, the collider's object and the body it is attached to (may be null).
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  Rigidbody* rigidbody = nullptr;
  // World contact points; none on exit.
  std::array<Vec2, MAX_POINTS> points{};
  int pointCount = 0;
  // Unit normal pointing from the other collider towards this one (up for a body resting on ground).
  Vec2 normal;
  // Velocity of this side relative to the other at the first contact point, as the contact began.
  Vec2 relativeVelocity;
};
