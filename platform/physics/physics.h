// The 2D physics world (Box2D underneath): bodies and colliders register themselves, the engine
// steps it at the fixed step and then raises the contact events; ray casts and overlap queries.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/body_pose.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/raycast_hit.h"

class Rigidbody;
class ContactTracker;
class FixtureBuilder;
class KinematicOverlaps;
class LayerCollisionFilter;
class ProbeOverlaps;
class StaticChanges;
class b2Body;
class b2World;

class Physics {
 public:
  static constexpr Vec2 DEFAULT_GRAVITY{0, -30};
  static constexpr int VELOCITY_ITERATIONS = 8;
  static constexpr int POSITION_ITERATIONS = 3;

  Physics();
  ~Physics();
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  // One fixed step: bodies whose objects moved are placed there, the world advances by dt, and
  // moving bodies write their pose back to their objects. dt <= 0 does nothing.
  void Step(float dt);
  // Raises the contact events collected during the step, in a fixed order, on every live component
  // of each collider's active object (and of its body's object). Handlers may spawn, deactivate,
  // destroy and switch triggers freely. A contact with a trigger is a trigger contact only.
  // Contacts ended by code (a collider disabled, destroyed or switched, a body made kinematic)
  // raise their exits at once, or later in the same pass when that happens inside a handler.
  void DispatchContacts();

  Vec2 gravity() const;
  void SetGravity(Vec2 value);

  // The layer collision matrix; every pair collides until told otherwise.
  void SetLayerCollision(int layerA, int layerB, bool collide);
  bool LayersCollide(int layerA, int layerB) const;

  // The queries first build the static colliders that came up since the last step, where they stand.
  // Closest collider along the ray (triggers included), or nothing. A ray that starts inside a
  // circle or polygon does not hit that shape.
  std::optional<RaycastHit> Raycast(Vec2 origin, Vec2 direction, float length,
                                    uint32_t layerMask = PhysicsLayers::ALL);
  // A collider whose area holds the point (chains have no area); the lowest physicsId wins.
  Collider* OverlapPoint(Vec2 point, uint32_t layerMask = PhysicsLayers::ALL);
  // Appends every collider touching the circle, each once, in physicsId order.
  void QueryCircle(Vec2 center, float radius, std::vector<Collider*>& out, uint32_t layerMask = PhysicsLayers::ALL);
  bool IsTouching(const Collider& a, const Collider& b) const;

  size_t rigidbodyCount() const { return rigidbodies.size(); }
  // The Box2D world underneath, read-only: for benchmarks that rebuild it bare.
  const b2World& box2d() const { return *world; }
  size_t colliderCount() const { return colliders.size(); }

  // The simulated body a collider moves with: its attached one, or the nearest active one above it.
  static Rigidbody* RigidbodyOf(const Collider& collider);

  // While a hold is open, colliders entering the world wait (queries do not see them) and are built
  // when the last hold closes; one that leaves before then never reaches Box2D. For waking many
  // objects and putting them away at once: Box2D's removal of a fresh shape scans every shape added
  // since its last step, which made that quadratic.
  class BuildHold {
   public:
    explicit BuildHold(Physics& physics) : physics(physics) { ++physics.buildHolds; }
    ~BuildHold();
    BuildHold(const BuildHold&) = delete;
    BuildHold& operator=(const BuildHold&) = delete;

   private:
    Physics& physics;
  };

 private:
  friend class Collider;
  friend class Rigidbody;

  // Called by the components.
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void DropCollider(Collider& c);
  void RebuildCollider(Collider& c);
  void ReshapeCollider(Collider& c);
  void UpdateMaterial(Collider& c);
  void AddRigidbody(Rigidbody& rb);
  void RemoveRigidbody(Rigidbody& rb);
  void BodyKindChanged(Rigidbody& rb);
  void ProbeChanged(Rigidbody& rb);
  void DropRigidbody(Rigidbody& rb);

  // Swap-removes a registered component from its list.
  template <class T>
  static void Unregister(std::vector<T*>& list, T& item);
  // Registered colliders and bodies are told by their transforms when they move (Moved), and wait
  // on a list for the next step.
  void Moved(Collider& c);
  void Moved(Rigidbody& rb);
  template <class T>
  static void Queue(std::vector<T*>& moved, T& item);
  template <class T>
  static void Watch(T& item, std::vector<T*>& moved, std::vector<T*>& synced, size_t registered);
  template <class T>
  static void Unwatch(T& item, std::vector<T*>& moved);
  // The queued ones in registration order, the order Box2D heard of them before there were lists.
  template <class T>
  static void TakeMoved(std::vector<T*>& moved, std::vector<T*>& out);
  static ColliderFrame FrameOf(const Collider& c, const BodyPose& pose, const Rigidbody* rb);
  static b2Body* BodyOf(const Collider& c);
  Rigidbody* FindRigidbody(Collider& c) const;
  void Build(Collider& c);
  void DestroyFixtures(Collider& c);
  // Notes where a collider's static shapes stand, for the probes' cached neighbourhoods.
  void NoteShapes(const Collider& c);
  void Reshape(Collider& c);
  void BuildPending();
  void SyncRigidbodies();
  void SyncColliders();
  void SyncCollider(Collider& c);
  void BeginMoves(float dt);
  void EndMoves();
  void WriteBack();
  // Raises the exits of contacts that a removal ended, unless a step or a dispatch is running.
  void FlushIfIdle();
  // Anything that may move, add, remove or refilter a shape in Box2D calls this first.
  void ShapesMayChange() { ++shapesRevision; }
  // A ray asked again of a world whose shapes have not changed meets what it met.
  struct CachedRay {
    Vec2 origin;
    Vec2 direction;
    float length = 0;
    uint32_t layerMask = 0;
    uint64_t revision = 0;
    std::optional<RaycastHit> hit;
    bool SameRay(Vec2 o, Vec2 d, float l, uint32_t mask) const;
  };
  std::optional<RaycastHit> CastRay(Vec2 origin, Vec2 direction, float length, uint32_t layerMask);

  std::unique_ptr<b2World> world;
  std::unique_ptr<ContactTracker> contacts;
  std::unique_ptr<LayerCollisionFilter> filter;
  std::unique_ptr<FixtureBuilder> builder;
  std::unique_ptr<KinematicOverlaps> overlaps;
  std::unique_ptr<ProbeOverlaps> probeOverlaps;
  std::unique_ptr<StaticChanges> staticChanges;
  std::vector<Collider*> colliders;
  std::vector<Rigidbody*> rigidbodies;
  std::vector<Collider*> pending;
  std::vector<Collider*> scratchColliders;
  std::vector<Collider*> movedColliders;
  std::vector<Collider*> syncedColliders;
  std::vector<Rigidbody*> movedBodies;
  std::vector<Rigidbody*> syncedBodies;
  std::vector<b2Body*> kinematicBodies;
  std::vector<b2Body*> probeBodies;
  std::vector<b2Body*> movingBodies;
  uint32_t lastSerial = 0;
  uint64_t rigidbodyEpoch = 1;  // grows whenever a body joins or leaves the world
  uint64_t shapesRevision = 1;
  // A frame casts the same few rays again when no step came between (a few of every three frames).
  std::array<CachedRay, 4> rayCache{};
  size_t nextCachedRay = 0;
  int buildHolds = 0;
  bool stepping = false;
};
