// Base of every collider: trigger or solid, material, and its place in the physics physicsState.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/body_pose.h"
#include "platform/physics/collider_shapes.h"

class Physics;
class Rigidbody;
class b2Body;
class b2Fixture;

class Collider : public Component {
 public:
  static constexpr float DEFAULT_FRICTION = 0.4f;

  Collider();
  ~Collider() override;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Triggers report overlaps and let everything pass; switching ends the present contacts (with
  // exit events) and lets them begin again as the new kind.
  bool isTrigger() const { return trigger; }
  void SetTrigger(bool value);

  Vec2 offset() const { return offsetValue; }
  void SetOffset(Vec2 value);
  float friction() const { return frictionValue; }
  void SetFriction(float value);
  float bounciness() const { return bouncinessValue; }
  void SetBounciness(float value);

  // The body this collider's fixtures belong to; null when it has a static body of its own.
  Rigidbody* attachedRigidbody() const { return physicsState.rigidbody; }
  // Stable number given when first enabled; orders contact events deterministically.
  uint32_t physicsId() const { return physicsState.serial; }
  // True while the collider takes part in the simulation (enabled, active, with valid geometry).
  bool isInWorld() const { return !physicsState.fixtures.empty(); }

  // Writes the collider's shapes in its object's local space (offset applied, scale not).
  virtual void BuildShapes(ColliderShapes& out) const = 0;

 protected:
  // Subclasses call this when their geometry changes.
  void ShapeChanged();

 private:
  friend class Physics;
  friend class FixtureBuilder;

  // Bookkeeping owned by Physics while the collider is registered.
  struct WorldState {
    Physics* physics = nullptr;
    size_t index = 0;
    uint32_t serial = 0;
    Rigidbody* rigidbody = nullptr;
    // The last body looked up above the collider, good while the chain of objects above it and the
    // world's set of bodies stay as they were.
    Rigidbody* foundRigidbody = nullptr;
    uint64_t foundChain = 0;
    uint64_t foundEpoch = 0;
    b2Body* ownBody = nullptr;
    std::vector<b2Fixture*> fixtures;
    uint64_t stamp = 0;
    BodyPose pose;
    ColliderFrame frame;
    int layer = 0;
    bool pendingBuild = false;
    bool warned = false;
    // Puts the collider on the world's list of moved ones when its object's pose goes stale.
    struct Watch final : PoseWatch {
      Collider* collider = nullptr;
      void PoseStale() override;
      void LayerChanged() override { PoseStale(); }
    } watch;
    bool moved = false;
  };

  bool trigger = false;
  Vec2 offsetValue;
  float frictionValue = DEFAULT_FRICTION;
  float bouncinessValue = 0;
  WorldState physicsState;
};
