/*
 * Turns contacts into an exchange of damage and carries a hit through to death. Both contact
 * callbacks meet in HandleContact, which filters repeats before ExchangeDamage lets the two sides
 * run TakeDamage, and Die when no hit points remain. Listeners are called through Tell, which
 * copes with the list changing under it.
 */
#include "platform/pool/killable.h"

#include <algorithm>

#include "platform/core/engine_core.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/pool/object_pool.h"

bool Killable::Alive(const Listener& l) {
  // A null listener marks an entry removed during a notification. One that is no component has no
  // life to test and counts as alive until removed.
  if (!l.listener) return false;
  if (!l.component) return true;
  return !l.life.expired() && !l.component->isDestroyed();
}

template <class F>
void Killable::Tell(F&& call) {
  ++notifyDepth;
  // The count is fixed up front, so a listener added by a handler first hears the next
  // notification.
  size_t count = listeners.size();
  for (size_t i = 0; i < count && i < listeners.size(); ++i) {
    Listener& l = listeners[i];
    if (!Alive(l)) continue;
    // Copy: the call may add listeners and move the vector.
    KillableListener* target = l.listener;
    call(*target);
  }
  // Only the outermost call sweeps, because erasing in a nested one would shift the entries an
  // outer loop is still indexing.
  if (--notifyDepth == 0) {
    std::erase_if(listeners, [](const Listener& l) { return !Alive(l); });
  }
}

void Killable::Awake() {
  if (killableName.empty()) killableName = gameObject().name();
  const auto& comps = gameObject().components();
  for (size_t i = 0; i < comps.size(); ++i) {
    if (auto* listener = dynamic_cast<KillableListener*>(comps[i].get())) AddListener(listener);
  }
}

void Killable::OnSpawned() {
  // The first spawn sees the configured value; later spawns bring the object back whole.
  if (!startCaptured) {
    initialHitPoints = hitPoints;
    startCaptured = true;
  }
  hitPoints = initialHitPoints;
  dead = false;
  exchangedWith = nullptr;
}

void Killable::OnTriggerEnter(Collider& other) { HandleContact(other.gameObject()); }

void Killable::OnCollisionEnter(const Collision& collision) {
  if (collision.gameObject) HandleContact(*collision.gameObject);
}

void Killable::HandleContact(GameObject& other) {
  Killable* target = other.GetComponentInParent<Killable>();
  if (!target || target == this || !target->isActiveAndEnabled() || !isActiveAndEnabled()) return;
  // One contact reaches both sides (and each collider of a side): exchange only once per frame.
  if (ExchangedThisFrame(*target) || target->ExchangedThisFrame(*this)) return;
  ExchangeDamage(*target);
}

bool Killable::ExchangedThisFrame(const Killable& other) const {
  // The life token keeps a new killable at a reused address from passing for the old partner.
  return exchangedWith == &other && !exchangedLife.expired() && exchangedFrame == core().time().frameCount();
}

void Killable::ExchangeDamage(Killable& other) {
  if (&other == this || dead || other.dead) return;
  int toOther = attackPoints;
  int toThis = other.attackPoints;
  // Noted before any damage, so a contact raised by a handler already counts as exchanged. Only
  // this side records it, hence HandleContact asks both.
  exchangedWith = &other;
  exchangedLife = other.lifeToken();
  exchangedFrame = core().time().frameCount();
  other.TakeDamage(toOther, this);
  TakeDamage(toThis, &other);
}

void Killable::TakeDamage(int points, Killable* attacker) {
  if (points <= 0 || dead) return;
  if (isInvincible) {
    Tell([attacker](KillableListener& l) { l.OnDamagePrevented(attacker); });
    return;
  }
  Tell([points, attacker](KillableListener& l) { l.OnTakingDamage(points, attacker); });
  // A listener may have dealt the fatal hit itself; going on would run Die twice.
  if (dead) return;
  hitPoints = std::max(0, hitPoints - points);
  if (hitPoints == 0) Die();
}

void Killable::Die() {
  // Set before the listeners hear, so damage dealt from their handlers returns at once.
  dead = true;
  Tell([](KillableListener& l) { l.OnKillableDespawned(); });
  GameObject& self = gameObject();
  ObjectPool* pool = core().Find<ObjectPool>();
  if (pool && pool->IsSpawned(self)) {
    pool->Despawn(self);
    return;
  }
  self.SetActive(false);
}

void Killable::AddListener(KillableListener* listener) {
  if (!listener) return;
  for (const Listener& l : listeners)
    if (l.listener == listener) return;
  Listener entry;
  entry.listener = listener;
  if (auto* component = dynamic_cast<Component*>(listener)) {
    entry.life = component->lifeToken();
    entry.component = component;
  }
  listeners.push_back(entry);
}

void Killable::RemoveListener(KillableListener* listener) {
  // Blanked rather than erased, since Tell may be walking the list.
  for (Listener& l : listeners)
    if (l.listener == listener) l.listener = nullptr;
  if (notifyDepth == 0) std::erase_if(listeners, [](const Listener& l) { return !l.listener; });
}
