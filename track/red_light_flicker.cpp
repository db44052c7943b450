/*
 * Looks the light up on demand and re-rolls its intensity on each call, with no timer of its own.
 */
#include "track/red_light_flicker.h"

#include "platform/engine/engine.h"
#include "platform/view/light.h"

void RedLightFlicker::Start() {
  if (!m_PointLight) m_PointLight = GetComponent<Light>();
}

void RedLightFlicker::ChangeIntensity() {
  // Repeated here because a call may come before Start has run.
  if (!m_PointLight) m_PointLight = GetComponent<Light>();
  if (m_PointLight) m_PointLight->intensity = engine().lookRandom().Range(0.0f, MAX_INTENSITY);
}
