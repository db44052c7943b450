#include "run/shadow_jumper.h"

#include <cmath>

#include "platform/core/transform.h"

void ShadowJumper::Awake() {
  cachedTransform = &transform();
  cachedParent = cachedTransform->parent();
  defaultLocalPosition = cachedTransform->localPosition();
}

void ShadowJumper::OnPlayerJump(bool jumping) {
  isJump = jumping;
  if (jumping) {
    if (cachedParent) startJumpPos = cachedParent->position();
    return;
  }
  cachedTransform->SetLocalPosition(defaultLocalPosition);
}

void ShadowJumper::FixedUpdate() {
  if (!isJump || !cachedParent) return;
  float rise = cachedParent->position().y - startJumpPos.y;
  v = cachedTransform->localPosition();
  v.y = ShadowHeight(rise);
  cachedTransform->SetLocalPosition(v);
}

float ShadowJumper::ShadowHeight(float rise) {
  // nearbyint rounds halves to even under the default rounding mode.
  return std::nearbyint(rise * -DROP_PER_RISE * 100.0f) / 100.0f;
}
