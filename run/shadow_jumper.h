// Keeps the rider's shadow on the ground below her while she is in the air: it lies where a ray
// straight down meets the track, along the ground's slope, smaller the higher she flies, and is gone
// over a gap. On the ground it rides at its own place under her.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

class Transform;

class ShadowJumper : public Component {
 public:
  // How far below her the ground is looked for; farther down there is no shadow.
  static constexpr float MAX_DROP = 30;
  // At this height and above the shadow is at its smallest.
  static constexpr float SHRINK_HEIGHT = 8;
  static constexpr float MIN_SCALE = 0.35f;
  // Above the ground, so the grass never hides it.
  static constexpr float LIFT = 0.02f;

  Transform* cachedTransform = nullptr;
  Transform* cachedParent = nullptr;
  Vec3 defaultLocalPosition{};
  Vec3 startJumpPos{};
  bool isJump = false;

  void Awake() override;
  void FixedUpdate() override;

  void OnPlayerJump(bool jumping);

  // Shadow scale for a rider `height` above the ground below her.
  static float ScaleAt(float height);

 private:
  void LieOnGround();
  Quat defaultLocalRotation{};
  Vec3 defaultLocalScale{1, 1, 1};
};
