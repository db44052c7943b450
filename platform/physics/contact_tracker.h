// Bookkeeping of touching collider pairs: Box2D's per-fixture contacts are merged per collider
// pair, turned into enter/stay/exit events, and raised after the step on the objects' components.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <box2d/box2d.h>

#include "platform/core/life_token.h"
#include "platform/core/math.h"

class Collider;
class Component;
class GameObject;
struct Collision;

class ContactTracker : public b2ContactListener {
 public:
  struct ContactInfo {
    std::array<Vec2, 2> points{};
    int count = 0;
    // From the first collider towards the second.
    Vec2 normal;
    Vec2 velocityA;
    Vec2 velocityB;
  };

  ContactTracker();

  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  // One more (or one less) touching piece between two colliders; the first raises enter, the last exit.
  void Touch(Collider& a, Collider& b, bool trigger, ContactInfo info);
  void Untouch(Collider& a, Collider& b);
  // Ends every pair still held by a collider whose fixtures are gone.
  void Forget(const Collider& collider);
  // Drops queued events naming a collider that is being deleted.
  void PurgeEvents(const Collider& collider);

  // One stay event for every overlapping trigger pair.
  void QueueStays();
  // Raises the queued events; events queued by the handlers themselves are raised in the same pass.
  void Dispatch();
  bool isDispatching() const { return dispatching; }
  bool hasPending() const { return !events.empty(); }
  bool IsTouching(const Collider& a, const Collider& b) const;
  size_t pairCount() const { return pairs.size(); }
  // A collider pair's key, the same whichever comes first.
  static uint64_t KeyOf(const Collider& a, const Collider& b);

 private:
  enum class Kind : uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };

  struct Pair {
    uint64_t key = 0;
    Collider* a = nullptr;
    Collider* b = nullptr;
    uint32_t id = 0;
    int touches = 0;
    bool trigger = false;
  };

  struct Event {
    Kind kind;
    Collider* a;
    Collider* b;
    LifeToken lifeA;
    LifeToken lifeB;
    uint64_t key;
    uint32_t pairId;
    ContactInfo info;
  };

  std::vector<Pair>::iterator Find(uint64_t key);
  std::vector<Pair>::const_iterator Find(uint64_t key) const;
  void Queue(Kind kind, const Pair& pair, const ContactInfo& info);
  static bool HearsStay(const Collider& c);
  void Deliver(const Event& e);
  void DeliverSide(const Event& e, Collider& self, Collider& other, bool second);
  // Whether a live component (of the object) has a handler for the kind.
  static bool Hears(const Component& c, Kind kind);
  static bool Hears(const GameObject& object, Kind kind);
  void Raise(GameObject& object, const LifeToken& objectLife, Kind kind, Collider& other, const Collision& collision,
             const LifeToken& otherLife);

  std::vector<Pair> pairs;
  std::vector<Event> events;
  uint32_t lastPairId = 0;
  bool dispatching = false;
};
