// Hit points, attack points and invincibility of an object; on contact two killables deal their attack
// points to each other, and the listeners hear about damage before it lands and about death.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/life_token.h"
#include "platform/pool/killable_listener.h"

class GameObject;

class Killable final : public Component {
 public:
  int hitPoints = 1;
  int attackPoints = 1;
  bool isInvincible = false;
  // Defaults to the object's name when it wakes.
  std::string killableName;

  void Awake() override;
  void OnSpawned() override;
  void OnTriggerEnter(Collider& other) override;
  void OnCollisionEnter(const Collision& collision) override;

  // A contact with another object: exchanges damage when it (or a parent) carries a killable.
  void HandleContact(GameObject& other);
  // Each deals its attack points to the other, both taken from the values before either hit lands.
  void ExchangeDamage(Killable& other);
  // Zero or negative points are no hit at all. Invincible: listeners hear it was prevented. Otherwise
  // listeners hear of the hit first, then the points come off (not below 0); at 0 the object dies:
  // despawned through the engine's pool when it came from there, otherwise deactivated.
  void TakeDamage(int points, Killable* attacker);

  // Listeners on the own object are found when it wakes; others may be added. Adding twice keeps one.
  void AddListener(KillableListener* listener);
  void RemoveListener(KillableListener* listener);

  // The configured hit points (taken at the first spawn), restored at every later spawn from a pool.
  int startHitPoints() const { return startCaptured ? initialHitPoints : hitPoints; }
  bool isDead() const { return dead; }

 private:
  struct Listener {
    KillableListener* listener = nullptr;
    // Set when the listener is a component, which may be destroyed before this killable.
    const Component* component = nullptr;
    LifeToken life;
  };

  static bool Alive(const Listener& l);
  template <class F>
  void Tell(F&& call);
  void Die();
  bool ExchangedThisFrame(const Killable& other) const;

  std::vector<Listener> listeners;
  int initialHitPoints = 1;
  bool startCaptured = false;
  int notifyDepth = 0;
  bool dead = false;
  // Both sides of one contact are told; the second telling must not exchange again.
  const Killable* exchangedWith = nullptr;
  LifeToken exchangedLife;
  int64_t exchangedFrame = -1;
};
