/*
 * Keeps a body's settings and mirrors them onto its Box2D body while there is one. Setters store
 * the value first, so a component outside the world can be configured early and ApplySettings can
 * push everything to a body at once. Velocity and pose are read from the Box2D body when it
 * exists, otherwise from the stored velocity or the transform. Moves are only noted here for the
 * step to carry out, while Teleport acts immediately. Angles are degrees outside and radians in
 * Box2D.
 */
#include "platform/physics/rigidbody.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "platform/core/engine_core.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics.h"

namespace {

// Keeps the mass above zero, since AddImpulse divides by it: SetMass(0) stores 0.0001.
constexpr float MIN_MASS = 1e-4f;

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 ToVec(const b2Vec2& v) { return {v.x, v.y}; }

}  // namespace

Rigidbody::~Rigidbody() {
  if (physicsState.physics) physicsState.physics->DropRigidbody(*this);
}

void Rigidbody::WorldState::Watch::PoseStale() { body->physicsState.physics->Moved(*body); }

void Rigidbody::OnEnable() { core().Get<Physics>().AddRigidbody(*this); }

void Rigidbody::OnDisable() {
  // A body that leaves the world comes back at rest.
  velocityValue = {};
  angularVelocityValue = 0;
  if (physicsState.physics) physicsState.physics->RemoveRigidbody(*this);
}

void Rigidbody::OnDestroy() {
  if (physicsState.physics) physicsState.physics->RemoveRigidbody(*this);
}

void Rigidbody::ApplySettings() {
  b2Body* b = physicsState.body;
  if (!b) return;
  b->SetGravityScale(gravityScaleValue);
  b->SetLinearDamping(dragValue);
  b->SetAngularDamping(angularDragValue);
  b->SetFixedRotation(freezeRotationValue);
  // Has to follow SetFixedRotation, which can make Box2D recompute the mass from the fixtures.
  ApplyMass();
}

// Box2D derives mass from the fixtures' areas; the game sets it directly, keeping the shape of
// the inertia.
void Rigidbody::ApplyMass() {
  b2Body* b = physicsState.body;
  if (!b || b->GetType() != b2_dynamicBody) return;
  // Starts again from the fixtures' own mass, so repeated calls do not scale an already scaled
  // inertia. If they give mass 4 and inertia 2 and the wanted mass is 1, the factor is 0.25 and
  // the inertia becomes 0.5. Without any fixture mass the factor is 1.
  b->ResetMassData();
  b2MassData data;
  b->GetMassData(&data);
  float factor = data.mass > 0 ? massValue / data.mass : 1;
  data.mass = massValue;
  data.I *= factor;
  b->SetMassData(&data);
}

void Rigidbody::SetKinematic(bool value) {
  if (kinematic == value) return;
  kinematic = value;
  if (value) {
    velocityValue = {};
    angularVelocityValue = 0;
  }
  b2Body* b = physicsState.body;
  if (!b) return;
  // Box2D ends the body's contacts here; they begin again as the new kind allows.
  b->SetType(value ? b2_kinematicBody : b2_dynamicBody);
  // Box2D keeps the velocity when a body turns kinematic, and would go on moving it.
  if (value) {
    b->SetLinearVelocity({0, 0});
    b->SetAngularVelocity(0);
  }
  // SetType recomputed the mass from the fixtures, so a body turned dynamic needs its set mass
  // again.
  ApplyMass();
  physicsState.physics->BodyKindChanged(*this);
}

void Rigidbody::SetProbe(bool value) {
  if (probe == value) return;
  probe = value;
  if (physicsState.physics) physicsState.physics->ProbeChanged(*this);
}

void Rigidbody::SetGravityScale(float value) {
  gravityScaleValue = value;
  if (physicsState.body) physicsState.body->SetGravityScale(value);
}

void Rigidbody::SetMass(float value) {
  massValue = std::max(value, MIN_MASS);
  ApplyMass();
}

void Rigidbody::SetDrag(float value) {
  dragValue = std::max(value, 0.0f);
  if (physicsState.body) physicsState.body->SetLinearDamping(dragValue);
}

void Rigidbody::SetAngularDrag(float value) {
  angularDragValue = std::max(value, 0.0f);
  if (physicsState.body) physicsState.body->SetAngularDamping(angularDragValue);
}

void Rigidbody::SetFreezeRotation(bool value) {
  freezeRotationValue = value;
  if (!physicsState.body) return;
  physicsState.body->SetFixedRotation(value);
  ApplyMass();
}

Vec2 Rigidbody::velocity() const {
  // The stored value can lag behind the body, because impulses, forces and contacts change only
  // the latter.
  return physicsState.body ? ToVec(physicsState.body->GetLinearVelocity()) : velocityValue;
}

void Rigidbody::SetVelocity(Vec2 value) {
  velocityValue = value;
  if (physicsState.body) physicsState.body->SetLinearVelocity(ToB2(value));
}

float Rigidbody::angularVelocity() const {
  return physicsState.body ? physicsState.body->GetAngularVelocity() * RAD2DEG : angularVelocityValue;
}

void Rigidbody::SetAngularVelocity(float degreesPerSecond) {
  angularVelocityValue = degreesPerSecond;
  if (physicsState.body) physicsState.body->SetAngularVelocity(degreesPerSecond * DEG2RAD);
}

void Rigidbody::AddVelocityChange(Vec2 change) { SetVelocity(velocity() + change); }

void Rigidbody::AddImpulse(Vec2 impulse) {
  if (kinematic) return;
  if (!physicsState.body) {
    // Outside the world the impulse goes into the stored velocity: (6, 0) on mass 2 adds (3, 0).
    velocityValue += impulse / massValue;
    return;
  }
  physicsState.body->ApplyLinearImpulseToCenter(ToB2(impulse), true);
}

void Rigidbody::AddForce(Vec2 force) {
  // Without a body the force is dropped, as there is no step for it to act in.
  if (kinematic || !physicsState.body) return;
  physicsState.body->ApplyForceToCenter(ToB2(force), true);
}

Vec2 Rigidbody::position() const {
  return physicsState.body ? ToVec(physicsState.body->GetPosition()) : transform().position().xy();
}

float Rigidbody::rotation() const {
  // Box2D does not wrap its angle, so a body that has spun twice can read about 720.
  return physicsState.body ? physicsState.body->GetAngle() * RAD2DEG : transform().eulerAngles().z;
}

void Rigidbody::MovePosition(Vec2 target) {
  if (!physicsState.body) {
    Teleport(target);
    return;
  }
  // Only records the target; a second call before the step replaces the first.
  physicsState.hasMove = true;
  physicsState.moveTarget = target;
}

void Rigidbody::MoveRotation(float degrees) {
  if (!physicsState.body) {
    Vec3 e = transform().eulerAngles();
    e.z = degrees;
    transform().SetEulerAngles(e);
    return;
  }
  physicsState.hasTurn = true;
  physicsState.turnTarget = degrees * DEG2RAD;
}

void Rigidbody::Teleport(Vec2 target) {
  Transform& t = transform();
  t.SetPosition({target.x, target.y, t.position().z});
  b2Body* b = physicsState.body;
  if (!b) return;
  // Drops a pending MovePosition, whose older target would otherwise override the teleport.
  physicsState.hasMove = false;
  // Outdates cached ray results before the shapes move.
  physicsState.physics->ShapesMayChange();
  b->SetTransform(ToB2(target), b->GetAngle());
  // Records the new pose for both body and transform, so that the two sides agree on where the
  // object was last seen.
  physicsState.bodyPosition = ToVec(b->GetPosition());
  physicsState.bodyAngle = b->GetAngle();
  physicsState.pose = BodyPose::Of(t, physicsState.pose);
  physicsState.stamp = BodyPose::Stamp(t);
}
