// Moves the rider's shadow down as she rises during a jump, so it stays on the ground.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

class Transform;

class ShadowJumper : public Component {
 public:
  // Local units the shadow drops per world unit the rider rises.
  static constexpr float DROP_PER_RISE = 3;

  Transform* cachedTransform = nullptr;
  Transform* cachedParent = nullptr;
  Vec3 defaultLocalPosition{};
  Vec3 startJumpPos{};
  bool isJump = false;
  Vec3 v{};

  void Awake() override;
  void FixedUpdate() override;

  void OnPlayerJump(bool jumping);

  // Local height of the shadow when the rider is `rise` world units above where she jumped, in
  // steps of 0.01 (halves to the even neighbour).
  static float ShadowHeight(float rise);
};
