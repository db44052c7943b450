/*
 * Checks how objects with hit points hurt each other, from a single hit up to a physics contact.
 * Make builds an object with a Killable and a Recorder, and the Recorder writes each callback down
 * as text, so one comparison covers the points, the attacker and the order. Damage enters through
 * TakeDamage, ExchangeDamage or HandleContact, and the last test lets the engine's physics bring
 * about the contact.
 */
#include "platform/pool/killable.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/pool/object_pool.h"

namespace {

// Records what its killable says, with the hit points the killable shows at that moment.
struct Recorder : Component, KillableListener {
  std::vector<std::string> heard;
  // Must be set before the first hit, because OnTakingDamage reads it. Awake finds a Killable on
  // the same object; a recorder placed elsewhere needs it set by hand.
  Killable* own = nullptr;
  int attackAfterHit = -1;  // >= 0: changes the own attack while being hit
  void Awake() override { own = GetComponent<Killable>(); }
  // Called before the points are taken off, so a hit of 1 on 3 hit points is logged as "hit 1 at
  // 3".
  void OnTakingDamage(int points, Killable* attacker) override {
    heard.push_back("hit " + std::to_string(points) + " at " + std::to_string(own->hitPoints) + " by " +
                    (attacker ? attacker->killableName : "none"));
    if (attackAfterHit >= 0) own->attackPoints = attackAfterHit;
  }
  void OnDamagePrevented(Killable* attacker) override {
    heard.push_back("prevented by " + (attacker ? attacker->killableName : std::string("none")));
  }
  void OnKillableDespawned() override { heard.push_back("despawned"); }
};

class KillableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.scenes().Register("Test", [](Scene&) {});
    scene = &engine.scenes().LoadSceneNow("Test");
  }

  // Built so the killable finds its listener when it wakes.
  Killable& Make(const std::string& name, int hp, int attack, Recorder** recorder = nullptr) {
    // No Awake runs before EndBuild, so the hit points and the attack are also in place when the
    // killable wakes.
    scene->BeginBuild();
    GameObject& o = scene->CreateObject(name);
    Killable* k = o.AddComponent<Killable>();
    k->hitPoints = hp;
    k->attackPoints = attack;
    Recorder* r = o.AddComponent<Recorder>();
    scene->EndBuild();
    if (recorder) *recorder = r;
    return *k;
  }

  Engine engine;
  Scene* scene = nullptr;
};

TEST_F(KillableTest, NameDefaultsToTheObjectName) {
  Killable& k = Make("Rock2", 1, 1);
  EXPECT_EQ(k.killableName, "Rock2");
}

TEST_F(KillableTest, ExchangeDealsEachAttackToTheOtherFromTheValuesBefore) {
  Recorder* riderEars = nullptr;
  Recorder* rockEars = nullptr;
  Killable& rider = Make("Pelka", 10, 1, &riderEars);
  Killable& rock = Make("Rock", 3, 4, &rockEars);
  // Being hit first makes the rock harmless; the rider must still take the rock's old attack.
  rockEars->attackAfterHit = 0;

  rider.ExchangeDamage(rock);

  // 3 - 1 = 2 and 10 - 4 = 6. If the rock's attack were read after its own hit it would be 0, and
  // the rider would stay at 10.
  EXPECT_EQ(rock.hitPoints, 2);
  EXPECT_EQ(rider.hitPoints, 6);
  EXPECT_EQ(rockEars->heard, std::vector<std::string>{"hit 1 at 3 by Pelka"});
  EXPECT_EQ(riderEars->heard, std::vector<std::string>{"hit 4 at 10 by Rock"});
}

TEST_F(KillableTest, HitPointsNeverGoBelowZero) {
  Killable& k = Make("Gap", 2, 0);
  // 2 - 5 stops at 0 instead of reaching -3.
  k.TakeDamage(5, nullptr);
  EXPECT_EQ(k.hitPoints, 0);
  EXPECT_TRUE(k.isDead());
}

TEST_F(KillableTest, InvincibleHearsPreventedAndKeepsItsHitPoints) {
  Recorder* ears = nullptr;
  Killable& rider = Make("Pelka", 5, 1, &ears);
  Killable& rock = Make("Rock", 1, 3);
  rider.isInvincible = true;

  rider.ExchangeDamage(rock);

  EXPECT_EQ(rider.hitPoints, 5);
  // The attacker is still named, but no "hit" entry appears because OnTakingDamage is not called.
  EXPECT_EQ(ears->heard, std::vector<std::string>{"prevented by Rock"});
}

TEST_F(KillableTest, ZeroAttackIsNoHit) {
  Recorder* ears = nullptr;
  Killable& rider = Make("Pelka", 5, 1, &ears);
  rider.TakeDamage(0, nullptr);
  EXPECT_TRUE(ears->heard.empty());
  EXPECT_EQ(rider.hitPoints, 5);
}

TEST_F(KillableTest, DeathTellsListenersAndDeactivatesAnUnpooledObject) {
  Recorder* ears = nullptr;
  Killable& rock = Make("Rock", 1, 1, &ears);
  rock.TakeDamage(1, nullptr);
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(ears->heard, (std::vector<std::string>{"hit 1 at 1 by none", "despawned"}));
  EXPECT_FALSE(rock.gameObject().activeSelf());
  // A dead killable takes no more hits.
  rock.TakeDamage(1, nullptr);
  EXPECT_EQ(ears->heard.size(), 2u);
}

TEST_F(KillableTest, PooledKillableIsDespawnedAndComesBackWhole) {
  ObjectPool* pool = scene->CreateObject("Pool").AddComponent<ObjectPool>();
  // The hit points set by the template are the ones a respawned object starts with again.
  pool->RegisterTemplate("Rock3", [](GameObject& root) {
    Killable* k = root.AddComponent<Killable>();
    k->hitPoints = 3;
    root.AddComponent<Recorder>();
  });
  GameObject* rock = pool->Spawn("Rock3");
  Killable* k = rock->GetComponent<Killable>();
  k->TakeDamage(2, nullptr);
  EXPECT_EQ(k->hitPoints, 1);
  k->TakeDamage(1, nullptr);
  // Death hands a pooled object back to its pool.
  EXPECT_FALSE(pool->IsSpawned(*rock));
  EXPECT_EQ(rock->GetComponent<Recorder>()->heard.back(), "despawned");

  GameObject* again = pool->Spawn("Rock3");
  // The pool gives out the same object again, so k, found before the death, can still be used
  // below.
  ASSERT_EQ(again, rock);
  EXPECT_EQ(k->hitPoints, 3);
  EXPECT_FALSE(k->isDead());
}

TEST_F(KillableTest, AddedListenerHearsAndRemovedListenerDoesNot) {
  Killable& k = Make("Rock", 5, 1);
  GameObject& other = scene->CreateObject("Fx");
  Recorder* far = other.AddComponent<Recorder>();
  // This recorder's object has no Killable for Awake to find.
  far->own = &k;
  k.AddListener(far);
  // Adding a listener twice keeps it once: the hit below is heard one time.
  k.AddListener(far);
  k.TakeDamage(1, nullptr);
  EXPECT_EQ(far->heard.size(), 1u);
  k.RemoveListener(far);
  k.TakeDamage(1, nullptr);
  EXPECT_EQ(far->heard.size(), 1u);
}

TEST_F(KillableTest, ContactWithAnObjectUnderAKillableExchangesOnceForBothSides) {
  Killable& rider = Make("Pelka", 10, 1);
  Killable& rock = Make("Rock", 3, 2);
  // The child has no Killable of its own, so the contact has to be traced up to its parent.
  GameObject& rockPart = scene->CreateObject("RockCollider", &rock.gameObject());

  // Both sides hear of the contact in the same step.
  rider.HandleContact(rockPart);
  // The second report of the same step changes nothing: 10 - 2 = 8 and 3 - 1 = 2. Counting both
  // reports would give 6 and 1.
  rock.HandleContact(rider.gameObject());
  EXPECT_EQ(rider.hitPoints, 8);
  EXPECT_EQ(rock.hitPoints, 2);

  // A later contact is a new exchange.
  engine.Step(1 / 60.f);
  rock.HandleContact(rider.gameObject());
  EXPECT_EQ(rider.hitPoints, 6);
  EXPECT_EQ(rock.hitPoints, 1);
}

TEST_F(KillableTest, ContactWithoutAKillableDoesNothing) {
  Killable& rider = Make("Pelka", 10, 1);
  GameObject& plain = scene->CreateObject("Ground");
  rider.HandleContact(plain);
  // Contact with its own object is ignored as well.
  rider.HandleContact(rider.gameObject());
  EXPECT_EQ(rider.hitPoints, 10);
}

// A real contact: the rider's body falls onto a rock, as a trigger and as a solid.
TEST_F(KillableTest, PhysicsContactExchangesDamageOnceForTheWholeContact) {
  for (bool trigger : {true, false}) {
    Recorder* riderEars = nullptr;
    Killable& rider = Make("Pelka", 10, 1, &riderEars);
    // The first pass leaves its objects in the scene, so the second is set up at x = 10, out of
    // their way.
    rider.gameObject().transform().SetPosition({trigger ? 0.0f : 10.0f, 2, 0});
    rider.gameObject().AddComponent<Rigidbody>();
    rider.gameObject().AddComponent<BoxCollider>(Vec2{1, 1});

    Killable& rock = Make("Rock", 3, 2);
    rock.gameObject().transform().SetPosition({trigger ? 0.0f : 10.0f, 0, 0});
    // The collider sits on a child, so the contact reaches the rock through its parent here too.
    GameObject& shape = scene->CreateObject("RockShape", &rock.gameObject());
    shape.AddComponent<BoxCollider>(Vec2{1, 1})->SetTrigger(trigger);

    // Waits for the first hit, for at most 120 steps. The 20 steps after it give a lasting or
    // repeated contact time to log a second hit, which would fail the comparison below.
    for (int i = 0; i < 120 && riderEars->heard.empty(); ++i) engine.Step(Time::DEFAULT_FIXED_STEP);
    for (int i = 0; i < 20; ++i) engine.Step(Time::DEFAULT_FIXED_STEP);

    EXPECT_EQ(riderEars->heard, std::vector<std::string>{"hit 2 at 10 by Rock"}) << "trigger " << trigger;
    EXPECT_EQ(rock.hitPoints, 2) << "trigger " << trigger;
  }
}

}  // namespace
