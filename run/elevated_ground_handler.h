// Notes in the log when the rider gets onto and off raised ground (reported by the CollisionHandler
// beside it).
#pragma once

#include "platform/core/component.h"
#include "platform/core/life_token.h"

class CollisionHandler;
class Transform;

class ElevatedGroundHandler : public Component {
 public:
  // Kept for the scene configuration; not read.
  Transform* playerTransform = nullptr;

  void Awake() override;
  void OnDestroy() override;

  void OnElevatedGroundEnter();
  void OnElevatedGroundExit();

 private:
  CollisionHandler* collisionHandler = nullptr;
  LifeToken handlerLife;
};
