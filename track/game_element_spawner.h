// A marker in a segment template: when the rider's activator reaches it, it puts its element out from
// the pool at its own place (rocks at depth 0.1), rations mystery boxes, or restarts a biker.
#pragma once

#include "common/game_element_type.h"
#include "platform/core/component.h"
#include "platform/core/life_token.h"
#include "platform/core/math.h"

class BoxCollider;
class SplineCacheProjection;

class GameElementSpawner : public Component {
 public:
  static constexpr const char* ACTIVATOR_LAYER = "Activator";
  static constexpr float ROCK_DEPTH = 0.1f;

  GameElementType gameElement = GameElementType::Coin;
  bool randomize = false;
  SplineCacheProjection* projectionCache = nullptr;
  GameObject* spawnedGameElement = nullptr;
  Vec3 position{};
  // Size of the trigger the activator must enter.
  Vec2 triggerSize{1, 6};

  void Awake() override;
  void OnTriggerEnter(Collider& other) override;
  void SpawnElement();
  void OnDespawned() override;

 private:
  bool ReleaseMysteryBox();

  // The element may be destroyed with its scene while the spawner still points at it.
  LifeToken spawnedLife;
};
