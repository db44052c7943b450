/*
 * Turns Box2D's contacts between fixtures into enter, stay and exit events between colliders.
 * BeginContact and EndContact count touching fixtures in a list of pairs sorted by key; the first
 * touch and the last release each queue an event, and QueueStays adds one for trigger pairs that
 * are still touching. No handler runs until Dispatch works through the queue and tells both sides.
 * Events carry life tokens, because a handler may destroy the colliders that later events name.
 */
#include "platform/physics/contact_tracker.h"

#include <algorithm>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/fixture_builder.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace {

constexpr size_t RESERVED_PAIRS = 256;
constexpr size_t RESERVED_EVENTS = 512;

Collider* ColliderOf(const b2Fixture* f) { return FixtureBuilder::OwnerOf(*f); }

Vec2 ToVec(const b2Vec2& v) { return {v.x, v.y}; }

}  // namespace

ContactTracker::ContactTracker() {
  pairs.reserve(RESERVED_PAIRS);
  events.reserve(RESERVED_EVENTS);
}

// The smaller id fills the high half, so argument order does not matter: ids 7 and 3 give (3 <<
// 32) | 7 either way. Sorting by key therefore orders pairs by id, not by address.
uint64_t ContactTracker::KeyOf(const Collider& a, const Collider& b) {
  uint64_t lo = std::min(a.physicsId(), b.physicsId());
  uint64_t hi = std::max(a.physicsId(), b.physicsId());
  return (lo << 32) | hi;
}

std::vector<ContactTracker::Pair>::iterator ContactTracker::Find(uint64_t key) {
  auto it = std::lower_bound(pairs.begin(), pairs.end(), key, [](const Pair& p, uint64_t k) { return p.key < k; });
  return it != pairs.end() && it->key == key ? it : pairs.end();
}

std::vector<ContactTracker::Pair>::const_iterator ContactTracker::Find(uint64_t key) const {
  auto it = std::lower_bound(pairs.begin(), pairs.end(), key, [](const Pair& p, uint64_t k) { return p.key < k; });
  return it != pairs.end() && it->key == key ? it : pairs.end();
}

void ContactTracker::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider* a = ColliderOf(fa);
  Collider* b = ColliderOf(fb);
  // Fixtures without an owner are ignored, and so are two fixtures of the same collider.
  if (!a || !b || a == b) return;
  bool trigger = fa->IsSensor() || fb->IsSensor();
  ContactInfo info;
  if (!trigger) {
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    info.count = std::min(contact->GetManifold()->pointCount, static_cast<int32>(info.points.size()));
    for (int i = 0; i < info.count; ++i) info.points[static_cast<size_t>(i)] = ToVec(manifold.points[i]);
    info.normal = ToVec(manifold.normal);
    // Without a contact point the velocities are taken at the centre of A's body. They are read
    // before the solver handles this contact, so they still show the approach.
    b2Vec2 at = info.count > 0 ? manifold.points[0] : fa->GetBody()->GetWorldCenter();
    info.velocityA = ToVec(fa->GetBody()->GetLinearVelocityFromWorldPoint(at));
    info.velocityB = ToVec(fb->GetBody()->GetLinearVelocityFromWorldPoint(at));
  }
  Touch(*a, *b, trigger, info);
}

void ContactTracker::EndContact(b2Contact* contact) {
  Collider* a = ColliderOf(contact->GetFixtureA());
  Collider* b = ColliderOf(contact->GetFixtureB());
  if (!a || !b || a == b) return;
  Untouch(*a, *b);
}

void ContactTracker::Touch(Collider& a, Collider& b, bool trigger, ContactInfo info) {
  Collider* first = &a;
  Collider* second = &b;
  // The pair keeps the lower id first, so the contact data must turn with it. With ids 9 and 4 a
  // normal of (0, 1) becomes (0, -1) and the velocities swap; the normal then still points from
  // the pair's first collider to its second, as DeliverSide expects.
  if (a.physicsId() > b.physicsId()) {
    std::swap(first, second);
    info.normal = -info.normal;
    std::swap(info.velocityA, info.velocityB);
  }
  uint64_t key = KeyOf(a, b);
  // Also the insertion point that keeps the list sorted, which Find's binary search depends on.
  auto it = std::lower_bound(pairs.begin(), pairs.end(), key, [](const Pair& p, uint64_t k) { return p.key < k; });
  if (it != pairs.end() && it->key == key) {
    // A further fixture contact of a known pair only raises the count: two touching fixtures need
    // two releases before the exit is queued.
    ++it->touches;
    return;
  }
  Pair pair{key, first, second, ++lastPairId, 1, trigger};
  it = pairs.insert(it, pair);
  Queue(trigger ? Kind::TriggerEnter : Kind::CollisionEnter, *it, info);
}

void ContactTracker::Untouch(Collider& a, Collider& b) {
  auto it = Find(KeyOf(a, b));
  // A pair that Forget has already removed is not found, so a late EndContact queues no second
  // exit.
  if (it == pairs.end()) return;
  if (--it->touches > 0) return;
  Pair pair = *it;
  pairs.erase(it);
  Queue(pair.trigger ? Kind::TriggerExit : Kind::CollisionExit, pair, {});
}

// Ends the collider's pairs at once, whatever their touch count, and queues one exit for each.
// Both colliders must still be alive, since Queue reads their life tokens.
void ContactTracker::Forget(const Collider& collider) {
  for (size_t i = 0; i < pairs.size();) {
    if (pairs[i].a != &collider && pairs[i].b != &collider) {
      ++i;
      continue;
    }
    Pair pair = pairs[i];
    // The next pair moves into this slot, so the index stays where it is.
    pairs.erase(pairs.begin() + static_cast<std::ptrdiff_t>(i));
    Queue(pair.trigger ? Kind::TriggerExit : Kind::CollisionExit, pair, {});
  }
}

void ContactTracker::PurgeEvents(const Collider& collider) {
  std::erase_if(events, [&](const Event& e) { return e.a == &collider || e.b == &collider; });
}

void ContactTracker::Queue(Kind kind, const Pair& pair, const ContactInfo& info) {
  events.push_back({kind, pair.a, pair.b, pair.a->lifeToken(), pair.b->lifeToken(), pair.key, pair.id, info});
}

// A stay goes only where a component will hear it: on either collider's object or its body's.
bool ContactTracker::HearsStay(const Collider& c) {
  if (c.gameObject().HandlesTriggerStay()) return true;
  Rigidbody* body = Physics::RigidbodyOf(c);
  return body && body->gameObject().HandlesTriggerStay();
}

void ContactTracker::QueueStays() {
  for (const Pair& pair : pairs)
    if (pair.trigger && (HearsStay(*pair.a) || HearsStay(*pair.b))) Queue(Kind::TriggerStay, pair, {});
}

bool ContactTracker::IsTouching(const Collider& a, const Collider& b) const { return Find(KeyOf(a, b)) != pairs.end(); }

void ContactTracker::Dispatch() {
  // A handler that calls Dispatch returns here; the outer loop rereads the queue's size and so
  // delivers whatever was added meanwhile.
  if (dispatching) return;
  // Clears the flag and the queue even when a handler throws.
  struct Guard {
    ContactTracker& tracker;
    ~Guard() {
      tracker.events.clear();
      tracker.dispatching = false;
    }
  } guard{*this};
  dispatching = true;
  for (size_t i = 0; i < events.size(); ++i) {
    // A copy: handlers may queue more events and move the queue.
    Event e = events[i];
    Deliver(e);
  }
}

void ContactTracker::Deliver(const Event& e) {
  if (e.lifeA.expired() || e.lifeB.expired()) return;
  if (e.kind == Kind::TriggerStay) {
    // A pair that ended earlier in this pass (a handler disabled one side) stays quiet.
    auto it = Find(e.key);
    // The key alone is not enough: a pair that ended and began again has the same key but a new
    // id, and this stay belongs to the old one.
    if (it == pairs.end() || it->id != e.pairId) return;
  }
  DeliverSide(e, *e.a, *e.b, false);
  // The first side's handlers may have destroyed either collider.
  if (e.lifeA.expired() || e.lifeB.expired()) return;
  DeliverSide(e, *e.b, *e.a, true);
}

void ContactTracker::DeliverSide(const Event& e, Collider& self, Collider& other, bool second) {
  Rigidbody* body = Physics::RigidbodyOf(self);
  GameObject& own = self.gameObject();
  // The body may sit on another object than the collider, for instance a parent, which then hears
  // the event as well.
  bool bodyApart = body && &body->gameObject() != &own;
  // Most objects touched have no handler at all; nothing can change until one runs.
  if (!Hears(own, e.kind) && !(bodyApart && Hears(body->gameObject(), e.kind))) return;
  Collision collision;
  collision.collider = &other;
  collision.gameObject = &other.gameObject();
  collision.rigidbody = Physics::RigidbodyOf(other);
  collision.pointCount = e.info.count;
  collision.points = e.info.points;
  // The stored normal points from the first collider to the second, so only the first side needs
  // it flipped. With ground first, a ball second and normal (0, 1), the ball is told (0, 1) and
  // the ground (0, -1). If the ball falls at (0, -3) onto still ground, it gets relative velocity
  // (0, -3) and the ground (0, 3).
  collision.normal = second ? e.info.normal : -e.info.normal;
  collision.relativeVelocity = second ? e.info.velocityB - e.info.velocityA : e.info.velocityA - e.info.velocityB;
  const LifeToken& selfLife = second ? e.lifeB : e.lifeA;
  const LifeToken& otherLife = second ? e.lifeA : e.lifeB;
  Raise(own, selfLife, e.kind, other, collision, otherLife);
  // When collider and body share an object, the first Raise has already reached it.
  if (!body || selfLife.expired() || &body->gameObject() == &own) return;
  Raise(body->gameObject(), body->lifeToken(), e.kind, other, collision, otherLife);
}

bool ContactTracker::Hears(const Component& c, Kind kind) {
  if (c.isDestroyed()) return false;
  return kind == Kind::TriggerStay ? c.HandlesTriggerStay() : c.HandlesContacts();
}

bool ContactTracker::Hears(const GameObject& object, Kind kind) {
  const auto& components = object.components();
  return std::any_of(components.begin(), components.end(), [kind](const auto& c) { return Hears(*c, kind); });
}

// Every live component of an active object whose type handles the kind hears it, enabled or not, so a
// handler may switch its own component on in response; the others' handlers would do nothing.
void ContactTracker::Raise(GameObject& object, const LifeToken& objectLife, Kind kind, Collider& other,
                           const Collision& collision, const LifeToken& otherLife) {
  // The tokens guard against a handler that tears the scene down under us; only a handler can.
  auto torn = [&] {
    // An inactive object counts as torn too, so an exit caused by switching it off goes unheard
    // there if it is still off at dispatch.
    return objectLife.expired() || otherLife.expired() || !object.activeInHierarchy() || object.isDestroyed();
  };
  if (torn()) return;
  const auto& components = object.components();
  // An index stays usable if a handler adds components and the list grows, where an iterator might
  // not.
  for (size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    if (!Hears(*c, kind)) continue;
    switch (kind) {
      case Kind::TriggerEnter: c->OnTriggerEnter(other); break;
      case Kind::TriggerStay: c->OnTriggerStay(other); break;
      case Kind::TriggerExit: c->OnTriggerExit(other); break;
      case Kind::CollisionEnter: c->OnCollisionEnter(collision); break;
      case Kind::CollisionExit: c->OnCollisionExit(collision); break;
    }
    // Checked after each handler, before the next component or the other collider is touched
    // again.
    if (torn()) return;
  }
}
