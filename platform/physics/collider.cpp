/*
 * Passes a collider's life cycle and setting changes on to the Physics it is registered with.
 * OnEnable hands it over; while physicsState.physics is null the setters only store their values,
 * so a subclass constructor can already call SetOffset.
 */
#include "platform/physics/collider.h"

#include "platform/core/engine_core.h"
#include "platform/physics/physics.h"

// One fixture for most shapes, two for a chain (one per side): entering the world during play then
// allocates nothing.
Collider::Collider() { physicsState.fixtures.reserve(2); }

// The subclass part is already gone here, so BuildShapes can no longer be reached through this
// collider.
Collider::~Collider() {
  if (physicsState.physics) physicsState.physics->DropCollider(*this);
}

void Collider::WorldState::Watch::PoseStale() { collider->physicsState.physics->Moved(*collider); }

void Collider::OnEnable() { core().Get<Physics>().AddCollider(*this); }

void Collider::OnDisable() {
  if (physicsState.physics) physicsState.physics->RemoveCollider(*this);
}

void Collider::OnDestroy() {
  if (physicsState.physics) physicsState.physics->RemoveCollider(*this);
}

void Collider::SetTrigger(bool value) {
  if (trigger == value) return;
  trigger = value;
  if (physicsState.physics) physicsState.physics->RebuildCollider(*this);
}

void Collider::SetOffset(Vec2 value) {
  if (offsetValue == value) return;
  offsetValue = value;
  ShapeChanged();
}

// Unlike a trigger or shape change this goes through UpdateMaterial, and an equal value is passed
// on too.
void Collider::SetFriction(float value) {
  frictionValue = value;
  if (physicsState.physics) physicsState.physics->UpdateMaterial(*this);
}

void Collider::SetBounciness(float value) {
  bouncinessValue = value;
  if (physicsState.physics) physicsState.physics->UpdateMaterial(*this);
}

void Collider::ShapeChanged() {
  if (physicsState.physics) physicsState.physics->ReshapeCollider(*this);
}
