/*
 * Copies the bodies and fixtures of the live physics world into a plain Box2D world and steps that
 * copy with the game's own step length and iteration counts. The constructor takes the state once;
 * joints are not copied. Each Record call then stores the poses that changed in the live world,
 * and each Step puts one such set into the copy before stepping it, so recording has to come first
 * for the replay to move anything.
 */
#include "bench/bare_world.h"

#include <array>

#include "platform/core/time.h"
#include "platform/physics/layer_collision_filter.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/rigidbody.h"

// The game's layer matrix, read from each fixture's layer kept in its user data.
class BareWorld::LayerFilter : public b2ContactFilter {
 public:
  // Row a has bit b set when the two layers collide. The rows are filled once, so a later change
  // to the live matrix does not show here.
  explicit LayerFilter(const Physics& physics) {
    for (int a = 0; a < PhysicsLayers::COUNT; ++a)
      for (int b = 0; b < PhysicsLayers::COUNT; ++b)
        if (physics.LayersCollide(a, b)) rows[static_cast<size_t>(a)] |= PhysicsLayers::Mask(b);
  }
  // Overriding this replaces Box2D's own test of category and mask bits; the layers alone decide.
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    return (rows[a->GetUserData().pointer] & PhysicsLayers::Mask(static_cast<int>(b->GetUserData().pointer))) != 0;
  }

 private:
  std::array<uint32_t, PhysicsLayers::COUNT> rows{};
};

namespace {

bool IsProbe(const b2Body& body) {
  const auto* rb = reinterpret_cast<const Rigidbody*>(const_cast<b2Body&>(body).GetUserData().pointer);
  return rb && rb->isProbe();
}

// Compared exactly, with no tolerance, so that even the smallest move is recorded.
bool Same(const b2Transform& a, const b2Transform& b) {
  return a.p.x == b.p.x && a.p.y == b.p.y && a.q.s == b.q.s && a.q.c == b.q.c;
}

}  // namespace

BareWorld::BareWorld(const Physics& physics, bool probesAsBodies)
    : filter(std::make_unique<LayerFilter>(physics)), world(std::make_unique<b2World>(physics.box2d().GetGravity())) {
  // The world keeps only this pointer, so the filter must live as long as the world does.
  world->SetContactFilter(filter.get());
  for (const b2Body* live = physics.box2d().GetBodyList(); live; live = live->GetNext()) {
    b2BodyDef def;
    def.type = live->GetType();
    def.position = live->GetPosition();
    def.angle = live->GetAngle();
    def.linearVelocity = live->GetLinearVelocity();
    def.angularVelocity = live->GetAngularVelocity();
    def.linearDamping = live->GetLinearDamping();
    def.angularDamping = live->GetAngularDamping();
    def.allowSleep = live->IsSleepingAllowed();
    def.awake = live->IsAwake();
    def.fixedRotation = live->IsFixedRotation();
    def.bullet = live->IsBullet();
    // A disabled probe is switched on in the copy when probes are to be measured as bodies.
    def.enabled = live->IsEnabled() || (probesAsBodies && IsProbe(*live));
    def.gravityScale = live->GetGravityScale();
    b2Body* body = world->CreateBody(&def);
    for (const b2Fixture* f = live->GetFixtureList(); f; f = f->GetNext()) {
      b2FixtureDef fd;
      fd.shape = f->GetShape();
      fd.density = f->GetDensity();
      fd.friction = f->GetFriction();
      fd.restitution = f->GetRestitution();
      fd.isSensor = f->IsSensor();
      fd.filter = f->GetFilterData();
      fd.userData.pointer = static_cast<uintptr_t>(LayerCollisionFilter::LayerOf(*f));
      body->CreateFixture(&fd);
      ++fixtures;
    }
    // Creating a fixture works the mass out again from density, so the live values go in after the
    // last fixture.
    if (def.type == b2_dynamicBody) {
      b2MassData mass;
      live->GetMassData(&mass);
      body->SetMassData(&mass);
    }
    copies[live] = {body, live->GetTransform()};
  }
}

BareWorld::~BareWorld() = default;

void BareWorld::Record(const b2World& live) {
  // Added even if nothing moved, to keep one entry for each recorded step.
  std::vector<Place>& step = steps.emplace_back();
  for (const b2Body* b = live.GetBodyList(); b; b = b->GetNext()) {
    auto it = copies.find(b);
    // A body made after the copy has no counterpart and is passed over.
    if (it == copies.end() || Same(it->second.last, b->GetTransform())) continue;
    it->second.last = b->GetTransform();
    step.push_back({it->second.body, b->GetTransform()});
  }
}

void BareWorld::Step() {
  if (!steps.empty()) {
    for (const Place& p : steps[next]) p.body->SetTransform(p.pose.p, p.pose.q.GetAngle());
    // Goes round the recording: three steps play as 0, 1, 2, 0.
    next = (next + 1) % steps.size();
  }
  world->Step(Time::DEFAULT_FIXED_STEP, Physics::VELOCITY_ITERATIONS, Physics::POSITION_ITERATIONS);
}
