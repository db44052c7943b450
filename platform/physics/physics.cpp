#include "platform/physics/physics.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <typeinfo>

#include <box2d/box2d.h>

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/fixed_node_stack.h"
#include "platform/physics/fixture_builder.h"
#include "platform/physics/kinematic_overlaps.h"
#include "platform/physics/layer_collision_filter.h"
#include "platform/physics/probe_overlaps.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/static_changes.h"

namespace {

constexpr size_t RESERVED_COLLIDERS = 512;
constexpr size_t RESERVED_BODIES = 64;
// Child colliders whose placement moved less than this keep their fixtures as they are.
constexpr float FRAME_TOLERANCE = 1e-5f;
// Box2D caps how far a body may travel in one step.
constexpr float MAX_SWEEP = 0.9f * b2_maxTranslation;
constexpr float MAX_SWEEP_TURN = 0.9f * b2_maxRotation;
// How much larger than a shape's own box the broad phase's box for it may be.
constexpr float TREE_SLACK = 6 * b2_aabbExtension;

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 ToVec(const b2Vec2& v) { return {v.x, v.y}; }
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
Collider* ColliderOf(const b2Fixture* f) { return FixtureBuilder::OwnerOf(*f); }

bool InMask(const b2Fixture& f, uint32_t mask) {
  return PhysicsLayers::Contains(mask, LayerCollisionFilter::LayerOf(f));
}

// The walks up the hierarchy ask every component; a type check is far cheaper than a cast search.
Rigidbody* AsRigidbody(Component* component) {
  return component && typeid(*component) == typeid(Rigidbody) ? static_cast<Rigidbody*>(component) : nullptr;
}

bool Near(float a, float b) {
  return std::fabs(a - b) <= FRAME_TOLERANCE * std::max(1.0f, std::fabs(a) + std::fabs(b));
}
bool Near(Vec2 a, Vec2 b) { return Near(a.x, b.x) && Near(a.y, b.y); }

// Walks the broad phase itself, as b2World::RayCast does, but leaves out fixtures outside the mask
// before their shapes are cast against: the same leaves in the same order, so the same hit.
class ClosestRay {
 public:
  ClosestRay(const b2BroadPhase& broadPhase, uint32_t mask) : broadPhase(broadPhase), mask(mask) {}

  float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
    auto* proxy = static_cast<b2FixtureProxy*>(broadPhase.GetUserData(proxyId));
    b2Fixture* fixture = proxy->fixture;
    Collider* c = ColliderOf(fixture);
    if (!c || !InMask(*fixture, mask)) return -1;
    b2RayCastOutput output;
    if (!fixture->RayCast(&output, input, proxy->childIndex)) return input.maxFraction;
    float fraction = output.fraction;
    // Equal distances go to the older collider, whatever order the tree reports them in.
    if (!hit || fraction < best || (fraction == best && c->physicsId() < hit->physicsId())) {
      hit = c;
      best = fraction;
      hitPoint = (1.0f - fraction) * input.p1 + fraction * input.p2;
      hitNormal = output.normal;
    }
    return fraction;
  }

  const b2BroadPhase& broadPhase;
  uint32_t mask;
  Collider* hit = nullptr;
  float best = 1;
  b2Vec2 hitPoint;
  b2Vec2 hitNormal;
};

class PointQuery : public b2QueryCallback {
 public:
  PointQuery(b2Vec2 point, uint32_t mask) : point(point), mask(mask) {}

  bool ReportFixture(b2Fixture* fixture) override {
    Collider* c = ColliderOf(fixture);
    if (!c || !InMask(*fixture, mask) || !fixture->TestPoint(point)) return true;
    if (!found || c->physicsId() < found->physicsId()) found = c;
    return true;
  }

  b2Vec2 point;
  uint32_t mask;
  Collider* found = nullptr;
};

class CircleQuery : public b2QueryCallback {
 public:
  CircleQuery(b2Vec2 center, float radius, uint32_t mask, std::vector<Collider*>& out)
      : mask(mask), out(out), start(out.size()) {
    circle.m_p = center;
    circle.m_radius = radius;
    identity.SetIdentity();
  }

  bool ReportFixture(b2Fixture* fixture) override {
    Collider* c = ColliderOf(fixture);
    if (!c || !InMask(*fixture, mask)) return true;
    if (std::find(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(), c) != out.end()) return true;
    const b2Shape* shape = fixture->GetShape();
    for (int child = 0; child < shape->GetChildCount(); ++child) {
      if (b2TestOverlap(&circle, 0, shape, child, identity, fixture->GetBody()->GetTransform())) {
        out.push_back(c);
        break;
      }
    }
    return true;
  }

  b2CircleShape circle;
  b2Transform identity;
  uint32_t mask;
  std::vector<Collider*>& out;
  size_t start;
};

}  // namespace

namespace {

// Box2D's own tree walk (b2DynamicTree::RayCast), given for the game's ray callback so that a ray
// straight up or down, as all of the game's are, skips the separating-axis test's y terms: the
// segment's perpendicular has a zero y there, and a multiple of zero adds nothing to the x term
// under the absolute value (the tree's boxes are finite). The same nodes in the same order.
template <class Stack>
void WalkRay(const b2TreeNode* nodes, int32 root, ClosestRay& callback, const b2RayCastInput& input) {
  b2Vec2 p1 = input.p1;
  b2Vec2 p2 = input.p2;
  b2Vec2 r = p2 - p1;
  r.Normalize();
  b2Vec2 v = b2Cross(1.0f, r);
  b2Vec2 absV = b2Abs(v);
  const bool vertical = v.y == 0;
  float maxFraction = input.maxFraction;
  b2AABB segmentAABB;
  auto clip = [&] {
    b2Vec2 t = p1 + maxFraction * (p2 - p1);
    segmentAABB.lowerBound = b2Min(p1, t);
    segmentAABB.upperBound = b2Max(p1, t);
  };
  clip();
  Stack stack;
  stack.Push(root);
  while (stack.GetCount() > 0) {
    int32 nodeId = stack.Pop();
    if (nodeId == b2_nullNode) continue;
    const b2TreeNode* node = nodes + nodeId;
    if (!b2TestOverlap(node->aabb, segmentAABB)) continue;
    const b2AABB& box = node->aabb;
    float separation;
    if (vertical) {
      float cx = 0.5f * (box.lowerBound.x + box.upperBound.x), hx = 0.5f * (box.upperBound.x - box.lowerBound.x);
      separation = b2Abs(v.x * (p1.x - cx)) - absV.x * hx;
    } else {
      separation = b2Abs(b2Dot(v, p1 - box.GetCenter())) - b2Dot(absV, box.GetExtents());
    }
    if (separation > 0.0f) continue;
    if (!node->IsLeaf()) {
      stack.Push(node->child1);
      stack.Push(node->child2);
      continue;
    }
    b2RayCastInput subInput;
    subInput.p1 = input.p1;
    subInput.p2 = input.p2;
    subInput.maxFraction = maxFraction;
    float value = callback.RayCastCallback(subInput, nodeId);
    if (value == 0.0f) return;
    if (value > 0.0f) {
      maxFraction = value;
      clip();
    }
  }
}

}  // namespace

template <>
inline void b2DynamicTree::RayCast(ClosestRay* callback, const b2RayCastInput& input) const {
  WithNodeStack(m_nodes, m_root,
                [&](auto kind) { WalkRay<typename decltype(kind)::Stack>(m_nodes, m_root, *callback, input); });
}

template <class T>
void Physics::Unregister(std::vector<T*>& list, T& item) {
  size_t index = item.physicsState.index;
  if (index >= list.size() || list[index] != &item) return;
  list[index] = list.back();
  list[index]->physicsState.index = index;
  list.pop_back();
}

template <class T>
void Physics::Queue(std::vector<T*>& moved, T& item) {
  if (item.physicsState.moved) return;
  item.physicsState.moved = true;
  moved.push_back(&item);
}

void Physics::Moved(Collider& c) { Queue(movedColliders, c); }

void Physics::Moved(Rigidbody& rb) { Queue(movedBodies, rb); }

// Queued at once: whatever happened before the watch began is looked at in the next step.
template <class T>
void Physics::Watch(T& item, std::vector<T*>& moved, std::vector<T*>& synced, size_t registered) {
  // Room for every registered one in both lists (they trade places each step): queueing allocates nothing.
  if (moved.capacity() < registered) moved.reserve(2 * registered);
  if (synced.capacity() < registered) synced.reserve(2 * registered);
  item.transform().AddWatch(item.physicsState.watch);
  Queue(moved, item);
}

template <class T>
void Physics::Unwatch(T& item, std::vector<T*>& moved) {
  item.transform().RemoveWatch(item.physicsState.watch);
  if (!item.physicsState.moved) return;
  item.physicsState.moved = false;
  std::erase(moved, &item);
}

template <class T>
void Physics::TakeMoved(std::vector<T*>& moved, std::vector<T*>& out) {
  out.swap(moved);
  moved.clear();
  std::sort(out.begin(), out.end(), [](const T* a, const T* b) { return a->physicsState.index < b->physicsState.index; });
  for (T* item : out) item->physicsState.moved = false;
}

Physics::Physics()
    : world(std::make_unique<b2World>(ToB2(DEFAULT_GRAVITY))),
      contacts(std::make_unique<ContactTracker>()),
      filter(std::make_unique<LayerCollisionFilter>()),
      builder(std::make_unique<FixtureBuilder>()),
      overlaps(std::make_unique<KinematicOverlaps>()),
      probeOverlaps(std::make_unique<ProbeOverlaps>()),
      staticChanges(std::make_unique<StaticChanges>()) {
  world->SetContactListener(contacts.get());
  world->SetContactFilter(filter.get());
  // Sleeping bodies would miss teleported static colliders and triggers; the world is small.
  world->SetAllowSleeping(false);
  colliders.reserve(RESERVED_COLLIDERS);
  rigidbodies.reserve(RESERVED_BODIES);
  pending.reserve(RESERVED_COLLIDERS);
  scratchColliders.reserve(RESERVED_BODIES);
  kinematicBodies.reserve(RESERVED_BODIES);
  probeBodies.reserve(RESERVED_BODIES);
  movingBodies.reserve(RESERVED_BODIES);
  movedColliders.reserve(RESERVED_COLLIDERS);
  syncedColliders.reserve(RESERVED_COLLIDERS);
  movedBodies.reserve(RESERVED_BODIES);
  syncedBodies.reserve(RESERVED_BODIES);
}

Physics::~Physics() {
  world->SetContactListener(nullptr);
  for (Collider* c : colliders) {
    c->transform().RemoveWatch(c->physicsState.watch);
    c->physicsState.moved = false;
    c->physicsState.physics = nullptr;
    c->physicsState.rigidbody = nullptr;
    c->physicsState.ownBody = nullptr;
    c->physicsState.fixtures.clear();
  }
  for (Rigidbody* rb : rigidbodies) {
    rb->transform().RemoveWatch(rb->physicsState.watch);
    rb->physicsState.moved = false;
    rb->physicsState.physics = nullptr;
    rb->physicsState.body = nullptr;
    rb->physicsState.colliders.clear();
  }
  world.reset();
}

Vec2 Physics::gravity() const { return ToVec(world->GetGravity()); }

void Physics::SetGravity(Vec2 value) { world->SetGravity(ToB2(value)); }

void Physics::SetLayerCollision(int layerA, int layerB, bool collide) {
  ShapesMayChange();
  filter->Set(layerA, layerB, collide);
  staticChanges->Everywhere();
  for (Collider* c : colliders)
    for (b2Fixture* f : c->physicsState.fixtures) f->Refilter();
}

bool Physics::LayersCollide(int layerA, int layerB) const { return filter->LayersCollide(layerA, layerB); }

bool Physics::IsTouching(const Collider& a, const Collider& b) const { return contacts->IsTouching(a, b); }

// ---- stepping ----

void Physics::Step(float dt) {
  if (!(dt > 0) || !std::isfinite(dt)) return;
  struct Guard {
    bool& flag;
    ~Guard() { flag = false; }
  } guard{stepping};
  stepping = true;
  ShapesMayChange();
  BuildPending();
  SyncRigidbodies();
  SyncColliders();
  BeginMoves(dt);
  // Probes meet the world as it stands when Box2D tests its own sensors, at the start of its step.
  probeBodies.clear();
  movingBodies.clear();
  for (Rigidbody* rb : rigidbodies) {
    b2Body* body = rb->physicsState.body;
    if (rb->probe)
      probeBodies.push_back(body);
    else if (body->IsEnabled())
      movingBodies.push_back(body);
  }
  probeOverlaps->Update(*world, probeBodies, movingBodies, *staticChanges, *filter, *contacts);
  world->Step(dt, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
  EndMoves();
  kinematicBodies.clear();
  for (Rigidbody* rb : rigidbodies)
    if (rb->kinematic && !rb->probe) kinematicBodies.push_back(rb->physicsState.body);
  // No static shape changes inside the step: both caches are refreshed from the same changes.
  overlaps->Update(*world, kinematicBodies, *staticChanges, *filter, *contacts);
  staticChanges->Clear();
  contacts->QueueStays();
  WriteBack();
  ShapesMayChange();
}

void Physics::DispatchContacts() { contacts->Dispatch(); }

void Physics::FlushIfIdle() {
  if (stepping || contacts->isDispatching() || !contacts->hasPending()) return;
  contacts->Dispatch();
}

void Physics::BuildPending() {
  if (buildHolds > 0) return;
  for (size_t i = 0; i < pending.size(); ++i) {
    Collider* c = pending[i];
    if (c->physicsState.physics == this && c->physicsState.pendingBuild) Build(*c);
  }
  pending.clear();
}

// Objects moved by code (segments placed, path followers, tweens) carry their bodies along.
void Physics::SyncRigidbodies() {
  TakeMoved(movedBodies, syncedBodies);
  for (Rigidbody* rb : syncedBodies) {
    auto& w = rb->physicsState;
    uint64_t stamp = BodyPose::Stamp(rb->transform());
    if (stamp == w.stamp) continue;
    w.stamp = stamp;
    BodyPose pose = BodyPose::Of(rb->transform(), w.pose);
    bool moved = pose.position != w.pose.position;
    bool turned = pose.angle != w.pose.angle;
    w.pose = pose;
    if (!moved && !turned) continue;
    b2Vec2 p = moved ? ToB2(pose.position) : w.body->GetPosition();
    float a = turned ? pose.angle : w.body->GetAngle();
    w.body->SetTransform(p, a);
    w.bodyPosition = ToVec(w.body->GetPosition());
    w.bodyAngle = w.body->GetAngle();
  }
}

void Physics::SyncColliders() {
  // A changed layer queues its colliders with the moved ones, synced in their order.
  TakeMoved(movedColliders, syncedColliders);
  for (Collider* c : syncedColliders) SyncCollider(*c);
}

void Physics::SyncCollider(Collider& c) {
  auto& w = c.physicsState;
  int layer = c.gameObject().layer();
  if (layer != w.layer) {
    w.layer = layer;
    for (b2Fixture* f : w.fixtures) f->Refilter();
    NoteShapes(c);
  }
  uint64_t stamp = BodyPose::Stamp(c.transform());
  if (stamp == w.stamp) return;
  Rigidbody* rb = FindRigidbody(c);
  if (rb != w.rigidbody) {
    // Re-parented under (or away from) a body.
    DestroyFixtures(c);
    Build(c);
    return;
  }
  w.stamp = stamp;
  // A collider beside its body stands where the body's object does, read already this step.
  bool besideBody = rb && &rb->gameObject() == &c.gameObject() && rb->physicsState.stamp == stamp;
  BodyPose pose = besideBody ? rb->physicsState.pose : BodyPose::Of(c.transform(), w.pose);
  if (w.ownBody && (pose.position != w.pose.position || pose.angle != w.pose.angle)) {
    NoteShapes(c);
    w.ownBody->SetTransform(ToB2(pose.position), pose.angle);
    NoteShapes(c);
  }
  w.pose = pose;
  ColliderFrame frame = FrameOf(c, pose, rb);
  if (Near(frame.scale, w.frame.scale) && Near(frame.position, w.frame.position) && Near(frame.angle, w.frame.angle))
    return;
  w.frame = frame;
  Reshape(c);
}

void Physics::BeginMoves(float dt) {
  for (Rigidbody* rb : rigidbodies) {
    auto& w = rb->physicsState;
    if (!w.hasMove && !w.hasTurn) continue;
    b2Body* b = w.body;
    if (!rb->kinematic) {
      // A dynamic body is placed; sweeping it would fight its own dynamics.
      b->SetTransform(w.hasMove ? ToB2(w.moveTarget) : b->GetPosition(), w.hasTurn ? w.turnTarget : b->GetAngle());
      w.hasMove = w.hasTurn = false;
      continue;
    }
    Vec2 shift = w.hasMove ? w.moveTarget - ToVec(b->GetPosition()) : Vec2{};
    float turn = w.hasTurn ? w.turnTarget - b->GetAngle() : 0;
    // Farther than Box2D lets a body travel in one step: it jumps there after the step instead.
    w.jumpMove = shift.Length() > MAX_SWEEP || std::fabs(turn) > MAX_SWEEP_TURN;
    if (w.jumpMove) continue;
    w.savedVelocity = ToVec(b->GetLinearVelocity());
    w.savedAngularVelocity = b->GetAngularVelocity();
    if (w.hasMove) b->SetLinearVelocity(ToB2(shift / dt));
    if (w.hasTurn) b->SetAngularVelocity(turn / dt);
  }
}

void Physics::EndMoves() {
  for (Rigidbody* rb : rigidbodies) {
    auto& w = rb->physicsState;
    if (!w.hasMove && !w.hasTurn) continue;
    b2Body* b = w.body;
    if (w.jumpMove) {
      b->SetTransform(w.hasMove ? ToB2(w.moveTarget) : b->GetPosition(), w.hasTurn ? w.turnTarget : b->GetAngle());
    } else {
      if (w.hasMove) b->SetLinearVelocity(ToB2(w.savedVelocity));
      if (w.hasTurn) b->SetAngularVelocity(w.savedAngularVelocity);
    }
    w.hasMove = w.hasTurn = w.jumpMove = false;
  }
}

// Bodies the world moved hand their pose to their objects (world to local through the parent);
// depth and the other rotation axes stay.
void Physics::WriteBack() {
  for (Rigidbody* rb : rigidbodies) {
    auto& w = rb->physicsState;
    Vec2 p = ToVec(w.body->GetPosition());
    float a = w.body->GetAngle();
    if (p == w.bodyPosition && a == w.bodyAngle) continue;
    Transform& t = rb->transform();
    Vec3 old = t.position();
    t.SetPosition({p.x, p.y, old.z});
    if (a != w.bodyAngle) {
      Vec3 e = t.eulerAngles();
      e.z = a * RAD2DEG;
      t.SetEulerAngles(e);
    }
    w.bodyPosition = p;
    w.bodyAngle = a;
    w.pose = BodyPose::Of(t, w.pose);
    w.stamp = BodyPose::Stamp(t);
  }
}

// ---- colliders ----

Rigidbody* Physics::RigidbodyOf(const Collider& collider) {
  if (collider.physicsState.rigidbody) return collider.physicsState.rigidbody;
  // A collider on a static body of its own had no body above it when built, and a body that comes up
  // above it later takes it over (AddRigidbody), so there is none to look for: contact events ask
  // this for every pair in every step.
  if (collider.physicsState.ownBody && collider.isInWorld()) return nullptr;
  for (const GameObject* o = &collider.gameObject(); o; o = o->parent()) {
    for (const auto& component : o->components()) {
      Rigidbody* rb = AsRigidbody(component.get());
      if (rb && !rb->isDestroyed() && rb->isInWorld()) return rb;
    }
  }
  return nullptr;
}

Rigidbody* Physics::FindRigidbody(Collider& c) const {
  auto& w = c.physicsState;
  // A body on the collider's own object is found first whatever lies above: no chain to walk.
  if (w.foundEpoch == rigidbodyEpoch && w.foundRigidbody && &w.foundRigidbody->gameObject() == &c.gameObject())
    return w.foundRigidbody;
  uint64_t chain = 0xcbf29ce484222325ull;
  for (const GameObject* o = &c.gameObject(); o; o = o->parent())
    chain = (chain ^ reinterpret_cast<uintptr_t>(o)) * 0x100000001b3ull;
  if (w.foundEpoch == rigidbodyEpoch && w.foundChain == chain) return w.foundRigidbody;
  Rigidbody* found = nullptr;
  for (const GameObject* o = &c.gameObject(); o && !found; o = o->parent()) {
    for (const auto& component : o->components()) {
      Rigidbody* rb = AsRigidbody(component.get());
      if (rb && !rb->isDestroyed() && rb->physicsState.physics == this && rb->physicsState.body) {
        found = rb;
        break;
      }
    }
  }
  w.foundRigidbody = found;
  w.foundChain = chain;
  w.foundEpoch = rigidbodyEpoch;
  return found;
}

ColliderFrame Physics::FrameOf(const Collider& c, const BodyPose& pose, const Rigidbody* rb) {
  ColliderFrame frame;
  frame.scale = pose.scale;
  if (!rb || &rb->gameObject() == &c.gameObject()) return frame;
  BodyPose body = BodyPose::Of(rb->transform(), rb->physicsState.pose);
  Vec2 d = pose.position - body.position;
  float cs = std::cos(-body.angle), sn = std::sin(-body.angle);
  frame.position = {cs * d.x - sn * d.y, sn * d.x + cs * d.y};
  frame.angle = pose.angle - body.angle;
  return frame;
}

void Physics::AddCollider(Collider& c) {
  if (c.physicsState.physics) return;
  if (c.physicsState.serial == 0) c.physicsState.serial = ++lastSerial;
  c.physicsState.physics = this;
  c.physicsState.index = colliders.size();
  colliders.push_back(&c);
  c.physicsState.watch.collider = &c;
  Watch(c, movedColliders, syncedColliders, colliders.size());
  c.physicsState.layer = c.gameObject().layer();
  // A static collider waits for the step (or a query): one spawned and then placed, as segments are,
  // is built where it lands instead of being moved there edge by edge.
  if (buildHolds > 0 || !FindRigidbody(c)) {
    c.physicsState.pendingBuild = true;
    pending.push_back(&c);
    return;
  }
  Build(c);
}

Physics::BuildHold::~BuildHold() {
  if (--physics.buildHolds == 0) physics.BuildPending();
}

void Physics::Build(Collider& c) {
  ShapesMayChange();
  auto& w = c.physicsState;
  w.pendingBuild = false;
  Rigidbody* rb = FindRigidbody(c);
  w.stamp = BodyPose::Stamp(c.transform());
  w.pose = BodyPose::Of(c.transform(), w.pose);
  w.frame = FrameOf(c, w.pose, rb);
  b2Body* body = nullptr;
  if (rb) {
    w.rigidbody = rb;
    rb->physicsState.colliders.push_back(&c);
    body = rb->physicsState.body;
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(w.pose.position);
    def.angle = w.pose.angle;
    w.ownBody = world->CreateBody(&def);
    body = w.ownBody;
  }
  builder->Create(c, *body, w.fixtures);
  if (rb) rb->ApplyMass();
  if (w.fixtures.empty() && w.ownBody) {
    world->DestroyBody(w.ownBody);
    w.ownBody = nullptr;
  }
  NoteShapes(c);
}

void Physics::NoteShapes(const Collider& c) {
  const auto& w = c.physicsState;
  if (w.fixtures.empty()) return;
  if (!w.ownBody) {
    // Neighbourhoods are kept per probe fixture: one built or gone anew starts them all over.
    if (w.rigidbody && w.rigidbody->probe) staticChanges->Everywhere();
    return;
  }
  for (const b2Fixture* f : w.fixtures) {
    b2AABB box = f->GetAABB(0);
    for (int i = 1; i < f->GetShape()->GetChildCount(); ++i) box.Combine(f->GetAABB(i));
    box.lowerBound -= b2Vec2(TREE_SLACK, TREE_SLACK);
    box.upperBound += b2Vec2(TREE_SLACK, TREE_SLACK);
    staticChanges->Note(box);
  }
}

b2Body* Physics::BodyOf(const Collider& c) {
  if (c.physicsState.ownBody) return c.physicsState.ownBody;
  return c.physicsState.rigidbody ? c.physicsState.rigidbody->physicsState.body : nullptr;
}

void Physics::DestroyFixtures(Collider& c) {
  ShapesMayChange();
  auto& w = c.physicsState;
  NoteShapes(c);
  // Box2D reports the end of every touching contact here; the tracker turns them into exits.
  if (b2Body* body = BodyOf(c))
    for (b2Fixture* f : w.fixtures) body->DestroyFixture(f);
  w.fixtures.clear();
  overlaps->Forget(c, *contacts);
  probeOverlaps->Forget(c, *contacts);
  contacts->Forget(c);
  if (w.ownBody) {
    world->DestroyBody(w.ownBody);
    w.ownBody = nullptr;
  }
  if (Rigidbody* rb = w.rigidbody) {
    std::erase(rb->physicsState.colliders, &c);
    w.rigidbody = nullptr;
    rb->ApplyMass();
  }
}

void Physics::Reshape(Collider& c) {
  ShapesMayChange();
  // The boxes still hold the old shapes until the pose is touched below.
  NoteShapes(c);
  if (c.physicsState.fixtures.empty() || !builder->Reshape(c, c.physicsState.fixtures)) {
    DestroyFixtures(c);
    Build(c);
    return;
  }
  // Touching the pose refreshes the fixtures' bounds in the broad phase; contacts carry on.
  b2Body* body = BodyOf(c);
  body->SetTransform(body->GetPosition(), body->GetAngle());
  NoteShapes(c);
  if (c.physicsState.rigidbody) c.physicsState.rigidbody->ApplyMass();
}

void Physics::RemoveCollider(Collider& c) {
  if (c.physicsState.physics != this) return;
  DestroyFixtures(c);
  std::erase(pending, &c);
  c.physicsState.pendingBuild = false;
  Unwatch(c, movedColliders);
  Unregister(colliders, c);
  c.physicsState.physics = nullptr;
  FlushIfIdle();
}

void Physics::DropCollider(Collider& c) {
  if (c.physicsState.physics != this) return;
  DestroyFixtures(c);
  contacts->PurgeEvents(c);
  std::erase(pending, &c);
  Unwatch(c, movedColliders);
  Unregister(colliders, c);
  c.physicsState.physics = nullptr;
}

void Physics::RebuildCollider(Collider& c) {
  // One waiting for its build is built as it is by then.
  if (c.physicsState.physics != this || c.physicsState.pendingBuild) return;
  DestroyFixtures(c);
  Build(c);
  FlushIfIdle();
}

void Physics::ReshapeCollider(Collider& c) {
  if (c.physicsState.physics != this || c.physicsState.pendingBuild) return;
  Reshape(c);
  FlushIfIdle();
}

void Physics::UpdateMaterial(Collider& c) {
  for (b2Fixture* f : c.physicsState.fixtures) {
    f->SetFriction(c.friction());
    f->SetRestitution(c.bounciness());
  }
}

// ---- rigid bodies ----

void Physics::AddRigidbody(Rigidbody& rb) {
  ShapesMayChange();
  auto& w = rb.physicsState;
  if (w.physics) return;
  if (w.serial == 0) w.serial = ++lastSerial;
  w.physics = this;
  w.index = rigidbodies.size();
  rigidbodies.push_back(&rb);
  w.watch.body = &rb;
  Watch(rb, movedBodies, syncedBodies, rigidbodies.size());
  w.stamp = BodyPose::Stamp(rb.transform());
  w.pose = BodyPose::Of(rb.transform());
  b2BodyDef def;
  def.type = rb.kinematic ? b2_kinematicBody : b2_dynamicBody;
  def.position = ToB2(w.pose.position);
  def.angle = w.pose.angle;
  def.linearVelocity = ToB2(rb.velocityValue);
  def.angularVelocity = rb.angularVelocityValue * DEG2RAD;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
  def.enabled = !rb.probe;
  w.body = world->CreateBody(&def);
  ++rigidbodyEpoch;
  w.bodyPosition = ToVec(w.body->GetPosition());
  w.bodyAngle = w.body->GetAngle();
  rb.ApplySettings();
  // Colliders that came up before their body (component order) move onto it.
  scratchColliders.clear();
  rb.gameObject().GetComponentsInChildren<Collider>(scratchColliders);
  for (Collider* c : scratchColliders) {
    if (c->physicsState.physics != this || c->physicsState.rigidbody == &rb || FindRigidbody(*c) != &rb) continue;
    if (c->physicsState.pendingBuild) {
      // One held back finds the body when the hold closes; one waiting only to be placed joins it now.
      if (buildHolds == 0) Build(*c);
      continue;
    }
    DestroyFixtures(*c);
    Build(*c);
  }
  FlushIfIdle();
}

void Physics::RemoveRigidbody(Rigidbody& rb) {
  ShapesMayChange();
  if (rb.physicsState.physics != this) return;
  DropRigidbody(rb);
  // When the object stays active its colliders carry on alone; a deactivated one takes them along.
  GameObject& o = rb.gameObject();
  if (o.activeInHierarchy() && !o.isDestroyed()) BuildPending();
  FlushIfIdle();
}

void Physics::DropRigidbody(Rigidbody& rb) {
  ShapesMayChange();
  auto& w = rb.physicsState;
  if (w.physics != this) return;
  scratchColliders = w.colliders;
  for (Collider* c : scratchColliders) {
    DestroyFixtures(*c);
    c->physicsState.pendingBuild = true;
    pending.push_back(c);
  }
  world->DestroyBody(w.body);
  w.body = nullptr;
  ++rigidbodyEpoch;
  Unwatch(rb, movedBodies);
  Unregister(rigidbodies, rb);
  w.physics = nullptr;
  w.hasMove = w.hasTurn = false;
}

void Physics::BodyKindChanged(Rigidbody& rb) {
  ShapesMayChange();
  for (Collider* c : rb.physicsState.colliders) overlaps->Forget(*c, *contacts);
  FlushIfIdle();
}

void Physics::ProbeChanged(Rigidbody& rb) {
  ShapesMayChange();
  // Box2D ends the body's own contacts when it leaves the broad phase; a probe's end here.
  rb.physicsState.body->SetEnabled(!rb.probe);
  staticChanges->Everywhere();
  for (Collider* c : rb.physicsState.colliders) probeOverlaps->Forget(*c, *contacts);
  FlushIfIdle();
}

// ---- queries ----

std::optional<RaycastHit> Physics::Raycast(Vec2 origin, Vec2 direction, float length, uint32_t layerMask) {
  BuildPending();
  if (!Finite(origin) || !Finite(direction) || !std::isfinite(length) || length <= 0) return std::nullopt;
  for (const CachedRay& ray : rayCache)
    if (ray.revision == shapesRevision && ray.SameRay(origin, direction, length, layerMask)) return ray.hit;
  CachedRay& ray = rayCache[nextCachedRay];
  nextCachedRay = (nextCachedRay + 1) % rayCache.size();
  ray = {origin, direction, length, layerMask, shapesRevision, CastRay(origin, direction, length, layerMask)};
  return ray.hit;
}

// Bit for bit: a ray from -0 is another ray as far as this cache knows.
bool Physics::CachedRay::SameRay(Vec2 o, Vec2 d, float l, uint32_t mask) const {
  // By memcmp: the browser build's library has no std::bit_cast.
  auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  return layerMask == mask && same(length, l) && same(origin.x, o.x) && same(origin.y, o.y) &&
         same(direction.x, d.x) && same(direction.y, d.y);
}

std::optional<RaycastHit> Physics::CastRay(Vec2 origin, Vec2 direction, float length, uint32_t layerMask) {
  Vec2 d = direction.Normalized();
  if (d.SqrLength() == 0) return std::nullopt;
  b2Vec2 from = ToB2(origin);
  b2Vec2 to = ToB2(origin + d * length);
  if (from == to) return std::nullopt;
  const b2BroadPhase& broadPhase = world->GetContactManager().m_broadPhase;
  ClosestRay ray(broadPhase, layerMask);
  b2RayCastInput input;
  input.p1 = from;
  input.p2 = to;
  input.maxFraction = 1.0f;
  broadPhase.RayCast(&ray, input);
  if (!ray.hit) return std::nullopt;
  return RaycastHit{ray.hit, ToVec(ray.hitPoint), ToVec(ray.hitNormal), ray.best * length};
}

Collider* Physics::OverlapPoint(Vec2 point, uint32_t layerMask) {
  BuildPending();
  if (!Finite(point)) return nullptr;
  PointQuery query(ToB2(point), layerMask);
  b2AABB box;
  box.lowerBound = ToB2(point - Vec2{b2_linearSlop, b2_linearSlop});
  box.upperBound = ToB2(point + Vec2{b2_linearSlop, b2_linearSlop});
  world->QueryAABB(&query, box);
  return query.found;
}

void Physics::QueryCircle(Vec2 center, float radius, std::vector<Collider*>& out, uint32_t layerMask) {
  BuildPending();
  if (!Finite(center) || !std::isfinite(radius) || radius <= 0) return;
  size_t start = out.size();
  CircleQuery query(ToB2(center), radius, layerMask, out);
  b2AABB box;
  box.lowerBound = ToB2(center - Vec2{radius, radius});
  box.upperBound = ToB2(center + Vec2{radius, radius});
  world->QueryAABB(&query, box);
  std::sort(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(),
            [](const Collider* a, const Collider* b) { return a->physicsId() < b->physicsId(); });
}
