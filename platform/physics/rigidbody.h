// A simulated body: dynamic (gravity, collisions) or kinematic (moved only by code and velocity).
// Colliders on its object and below it attach to it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/body_pose.h"

class Collider;
class Physics;
class b2Body;

class Rigidbody final : public Component {
 public:
  Rigidbody() = default;
  ~Rigidbody() override;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Kinematic bodies ignore gravity and forces and are not pushed by contacts; switching to
  // kinematic stops the body.
  bool isKinematic() const { return kinematic; }
  void SetKinematic(bool value);

  // A probe is a body that code moves every step (a sensor riding along with something): it stays
  // out of Box2D's broad phase, so moving it re-pairs nothing, and its colliders' overlaps with
  // everything else are tested each step instead. Its colliders act as triggers; ray casts, queries
  // and other probes do not see them.
  bool isProbe() const { return probe; }
  void SetProbe(bool value);

  float gravityScale() const { return gravityScaleValue; }
  void SetGravityScale(float value);
  // The body's mass whatever the size of its colliders.
  float mass() const { return massValue; }
  void SetMass(float value);
  float drag() const { return dragValue; }
  void SetDrag(float value);
  float angularDrag() const { return angularDragValue; }
  void SetAngularDrag(float value);
  bool freezeRotation() const { return freezeRotationValue; }
  void SetFreezeRotation(bool value);

  Vec2 velocity() const;
  void SetVelocity(Vec2 value);
  // Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  // Adds to the velocity at once, whatever the mass.
  void AddVelocityChange(Vec2 change);
  // Mass-dependent impulse, applied at once.
  void AddImpulse(Vec2 impulse);
  // Force applied during the next step only.
  void AddForce(Vec2 force);

  // Pose of the body in the world (rotation in degrees).
  Vec2 position() const;
  float rotation() const;
  // Moves the body to the target during the next step, sweeping through what lies between (a
  // kinematic mover pushes dynamic bodies it meets); its own velocity is kept.
  void MovePosition(Vec2 target);
  void MoveRotation(float degrees);
  // Places the body and its object at once.
  void Teleport(Vec2 target);

  bool isInWorld() const { return physicsState.body != nullptr; }

 private:
  friend class Physics;

  struct WorldState {
    Physics* physics = nullptr;
    size_t index = 0;
    uint32_t serial = 0;
    b2Body* body = nullptr;
    std::vector<Collider*> colliders;
    uint64_t stamp = 0;
    // Pose last read from the transform and pose last seen on the body.
    BodyPose pose;
    Vec2 bodyPosition;
    float bodyAngle = 0;
    bool hasMove = false;
    bool hasTurn = false;
    bool jumpMove = false;
    Vec2 moveTarget;
    float turnTarget = 0;
    // A kinematic mover's own velocity while MovePosition drives it for one step.
    Vec2 savedVelocity;
    float savedAngularVelocity = 0;
    // Puts the body on the world's list of moved ones when its object's pose goes stale.
    struct Watch final : PoseWatch {
      Rigidbody* body = nullptr;
      void PoseStale() override;
    } watch;
    bool moved = false;
  };

  void ApplySettings();
  void ApplyMass();

  bool kinematic = false;
  bool probe = false;
  float gravityScaleValue = 1;
  float massValue = 1;
  float dragValue = 0;
  float angularDragValue = 0.05f;
  bool freezeRotationValue = false;
  Vec2 velocityValue;
  float angularVelocityValue = 0;
  WorldState physicsState;
};
