/*
 * Adds one sine wave to all three axes of the scale found at Start, so the pulse swings around
 * that size and does not build up over frames.
 */
#include "track/sin_lerp.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/engine/engine.h"

void SinLerp::Start() {
  cachedTransform = &transform();
  startScale = cachedTransform->localScale();
}

void SinLerp::Update() {
  if (!cachedTransform || period == 0) return;
  float wave = amplitude * static_cast<float>(std::sin(engine().time().timeSinceLevelLoad() / period));
  cachedTransform->SetLocalScale({startScale.x + wave, startScale.y + wave, startScale.z + wave});
}
