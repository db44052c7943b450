#include "track/game_element_spawner.h"

#include "common/pelka_constants.h"
#include "common/pelka_layers.h"
#include "platform/engine/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_layers.h"
#include "platform/pool/object_pool.h"
#include "platform/storage/preferences.h"
#include "platform/storage/world_variable_store.h"
#include "run/spline_cache_projection.h"

namespace {
constexpr const char* MYSTERY_BOX_SPAWNED = "MysteryBoxSpawned";
constexpr size_t CHILDREN_AT_ONCE = 4;
// Resolved once, as the game is built, not on every contact.
constexpr int ACTIVATOR = PelkaLayers::NameToLayer(GameElementSpawner::ACTIVATOR_LAYER);
}  // namespace

void GameElementSpawner::Awake() {
  // The element and the effects it leaves behind hang under this marker.
  transform().ReserveChildren(CHILDREN_AT_ONCE);
  auto* trigger = gameObject().AddComponent<BoxCollider>(triggerSize);
  trigger->SetTrigger(true);
  if (gameElement == GameElementType::Biker && !projectionCache)
    projectionCache = GetComponent<SplineCacheProjection>();
}

void GameElementSpawner::OnTriggerEnter(Collider& other) {
  if (other.gameObject().layer() != ACTIVATOR) return;
  SpawnElement();
}

bool GameElementSpawner::ReleaseMysteryBox() {
  Preferences& prefs = engine().preferences();
  // Without the run's flag a box put out here could not be told from one still due, and every
  // spawner of the run would put the pending box out again.
  WorldVariable* spawned = engine().worldVariables().Find(MYSTERY_BOX_SPAWNED);
  if (!spawned) return false;
  if (prefs.GetBool(PickableConstants::PENDING_MYSTERY_BOX) && spawned->Value() == 0)
    prefs.SetBool(PickableConstants::SPAWN_MYSTERY_BOX, true);
  if (!prefs.GetBool(PickableConstants::SPAWN_MYSTERY_BOX)) return false;
  prefs.SetBool(PickableConstants::SPAWN_MYSTERY_BOX, false);
  spawned->SetDirect(1);
  prefs.SetBool(PickableConstants::PENDING_MYSTERY_BOX, true);
  return true;
}

void GameElementSpawner::SpawnElement() {
  if (gameElement == GameElementType::Biker) {
    if (projectionCache) projectionCache->SpawnBiker();
    return;
  }
  Vec3 own = transform().position();
  position = IsRock(gameElement) ? Vec3{own.x, own.y, ROCK_DEPTH} : own;
  if (gameElement == GameElementType::MysteryBox) {
    if (!ReleaseMysteryBox()) return;
  } else if (randomize && engine().random().Range(1, 5) >= 3) {
    return;  // half of the time
  }
  ObjectPool* pool = engine().objectPool();
  if (!pool) return;
  spawnedGameElement = pool->Spawn(GameElementName(gameElement), position, transform().localRotation(), &gameObject());
  spawnedLife = spawnedGameElement ? spawnedGameElement->lifeToken() : LifeToken{};
}

void GameElementSpawner::OnDespawned() {
  bool alive = spawnedGameElement && !spawnedLife.expired();
  if (alive && spawnedGameElement->parent() == &gameObject()) {
    if (ObjectPool* pool = engine().objectPool()) pool->Despawn(*spawnedGameElement);
  }
  spawnedGameElement = nullptr;
  spawnedLife.reset();
}
