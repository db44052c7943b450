/*
 * The jump event switches between two modes. In the air each physics step places the shadow in
 * world space from a ray; on landing the local pose stored by Awake is put back, which undoes all
 * of that.
 */
#include "run/shadow_jumper.h"

#include <algorithm>
#include <cmath>

#include "common/pelka_layers.h"
#include "platform/core/transform.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_layers.h"
#include "run/jump_controller.h"

void ShadowJumper::Awake() {
  cachedTransform = &transform();
  cachedParent = cachedTransform->parent();
  defaultLocalPosition = cachedTransform->localPosition();
  defaultLocalRotation = cachedTransform->localRotation();
  defaultLocalScale = cachedTransform->localScale();
}

void ShadowJumper::OnPlayerJump(bool jumping) {
  isJump = jumping;
  if (jumping) {
    if (cachedParent) startJumpPos = cachedParent->position();
    return;
  }
  cachedTransform->SetLocalPosition(defaultLocalPosition);
  cachedTransform->SetLocalRotation(defaultLocalRotation);
  cachedTransform->SetLocalScale(defaultLocalScale);
}

void ShadowJumper::FixedUpdate() {
  if (!isJump || !cachedParent) return;
  LieOnGround();
}

void ShadowJumper::LieOnGround() {
  Vec3 rider = cachedParent->position();
  // From a little above her feet, so ground she is sinking into still counts as below.
  constexpr float ABOVE = 0.5f;
  uint32_t ground = PhysicsLayers::Mask(PelkaLayers::NameToLayer(JumpController::LANDING_LAYER));
  // The start is 0.5 higher, so the ray is 0.5 longer and still ends MAX_DROP below her origin.
  std::optional<RaycastHit> hit =
      engine().physics().Raycast(rider.xy() + Vec2{0, ABOVE}, {0, -1}, MAX_DROP + ABOVE, ground);
  if (!hit) {
    // Zero scale hides the shadow but keeps this component running, so the next step that finds
    // ground shows it again.
    cachedTransform->SetLocalScale({0, 0, 0});
    return;
  }
  // Ground hit above her origin would give a negative height; it counts as 0.
  float height = std::max(rider.y - hit->point.y, 0.0f);
  Vec2 normal = hit->normal.y < 0 ? -hit->normal : hit->normal;
  // A normal of (-0.6, 0.8), ground rising to the right, gives about 37 degrees.
  float slope = std::atan2(-normal.x, normal.y) * RAD2DEG;
  Vec3 parentScale = cachedParent->lossyScale();
  float s = ScaleAt(height);
  cachedTransform->SetPosition({hit->point.x, hit->point.y + LIFT, rider.z + defaultLocalPosition.z * parentScale.z});
  cachedTransform->SetRotation(Quat::Euler({0, 0, slope}));
  cachedTransform->SetLocalScale(defaultLocalScale * s);
}

float ShadowJumper::ScaleAt(float height) {
  // Height 4 gives t = 0.5 and a scale of 1 - 0.65 * 0.5 = 0.675.
  float t = std::clamp(height / SHRINK_HEIGHT, 0.0f, 1.0f);
  return 1 - (1 - MIN_SCALE) * t;
}
