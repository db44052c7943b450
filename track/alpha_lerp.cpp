/*
 * Swings the renderer's alpha around the value it had at Start().
 */
#include "track/alpha_lerp.h"

#include <cmath>

#include "common/shape_renderer.h"
#include "platform/engine/engine.h"

void AlphaLerp::Start() {
  if (!cachedRenderer) cachedRenderer = GetComponent<ShapeRenderer>();
  if (!cachedRenderer) return;
  newColor = cachedRenderer->color;
  startAlpha = newColor.a;
}

// The colour is read afresh each frame, so changes others make to red, green or blue survive. A
// zero period would divide by zero.
void AlphaLerp::Update() {
  if (!cachedRenderer || period == 0) return;
  double seconds = engine().time().timeSinceLevelLoad();
  newColor = cachedRenderer->color;
  newColor.a = startAlpha + amplitude * static_cast<float>(std::sin(seconds / period));
  cachedRenderer->color = newColor;
}
