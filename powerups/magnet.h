// A collectible's side of the magnet: its radar detects the rider while a magnet runs, and once
// detected the collectible chases her until it is collected.
#pragma once

#include "platform/core/component.h"
#include "platform/core/life_token.h"

class Radar;
class Transform;
struct Message;

class Magnet : public Component {
 public:
  static constexpr float MOVE_SECONDS = 0.1f;

  Transform* objToMove = nullptr;
  Radar* radar = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  // A collectible reused from the pool detects at once when a magnet is running.
  void OnSpawned() override;

  // From now on, every frame, a 0.1 s linear move towards the target's present position.
  void MoveToTarget(Transform& target);

  void OnMagnetActivated(const Message& message);
  void OnMagnetDeactivated(const Message& message);

 private:
  void ApplyMagnetState();

  Transform* target = nullptr;
  LifeToken targetLife;
  bool magnetOn = false;
  bool listening = false;
};
